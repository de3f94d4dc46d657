# One place for the warning flags every target of ours uses.
function(opposites_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
endfunction()
