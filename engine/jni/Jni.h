// The Java bridge: the VM recorded at load, static host methods, Java strings from UTF-8.
#pragma once

#include "engine/jni/JavaEnv.h"
#include "engine/jni/StaticMethod.h"
#include "engine/jni/Utf16.h"
