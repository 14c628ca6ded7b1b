# One warning set for every target of the project; CI turns warnings into errors.
add_library(dewlets_warnings INTERFACE)
target_compile_options(dewlets_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough
  $<$<BOOL:${DEWLETS_WERROR}>:-Werror>)
