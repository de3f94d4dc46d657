/*
 * Registers the newest Application for instance(), which answers null once that one is destroyed.
 */
#include "engine/director/Application.h"

namespace engine {

Application* Application::current_ = nullptr;

Application::Application() {
  current_ = this;
}

Application::~Application() {
  if (current_ == this) current_ = nullptr;
}

Application* Application::instance() {
  return current_;
}

}  // namespace engine
