# One warning set for every target of the project; CI turns warnings into errors.
add_library(dewlets_warnings INTERFACE)
target_compile_options(dewlets_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough
  # GCC 12's flow-based string checks report ordinary std::string concatenation as overlapping or
  # out-of-bounds once inlined at -O2/-O3 (known false positives); keep them as warnings only.
  $<$<CXX_COMPILER_ID:GNU>:-Wno-error=restrict -Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=stringop-overread>
  $<$<BOOL:${DEWLETS_WERROR}>:-Werror>)
