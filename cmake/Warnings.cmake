# One place for the warning flags every target of ours uses. CI turns them into errors
# (.ci/run exports OPPOSITES_WERROR=ON; -DOPPOSITES_WERROR=ON does the same by hand). Third-party
# headers come in as system headers, so only our own code can fail the build.
if("$ENV{OPPOSITES_WERROR}" MATCHES "^(1|ON|on|true|TRUE|yes)$")
  set(OPPOSITES_WERROR_DEFAULT ON)
else()
  set(OPPOSITES_WERROR_DEFAULT OFF)
endif()
option(OPPOSITES_WERROR "Treat warnings in our own C++ as errors" ${OPPOSITES_WERROR_DEFAULT})

function(opposites_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # clang's -Wall (the fuzz build) warns of the engine's init() overloads, which hide the base
  # class's on purpose.
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    target_compile_options(${target} PRIVATE -Wno-overloaded-virtual)
  endif()
  if(OPPOSITES_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
