# The single-precision trigonometry of the desktop's C library (glibc 2.36, from Debian's sources:
# scripts/web takes these files from `apt-get source glibc`), compiled into the browser build in
# place of emscripten's own (musl's). The two libraries' sinf, cosf, tanf, asinf, acosf, atan2f and
# hypotf differ in their last bits, and physics and layout call them every frame: with the same
# code on both sides the browser runs the simulation to the same bits as the desktop.
# Included by cmake/web/deps/CMakeLists.txt, with GLIBC_FLT32_DIR set.
set(glibc_sources s_sinf.c s_cosf.c s_sincosf.c s_sincosf_data.c s_tanf.c k_tanf.c s_atanf.c
    e_atan2f.c e_asinf.c e_acosf.c e_hypotf.c math_errf.c)
set(libm_sources "")
foreach(file ${glibc_sources})
  list(APPEND libm_sources ${GLIBC_FLT32_DIR}/${file})
endforeach()
add_library(vantrel_libm STATIC ${libm_sources})
target_include_directories(vantrel_libm PRIVATE ${CMAKE_CURRENT_LIST_DIR}/include ${GLIBC_FLT32_DIR})
target_compile_options(vantrel_libm PRIVATE -O2 -w -fno-builtin -include ${CMAKE_CURRENT_LIST_DIR}/glibc-compat.h)
