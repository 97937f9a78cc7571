# The browser build: Debian's emscripten, with the libraries of cmake/web/deps found where that
# project put them (VANTREL_WEB_DEPS, its build folder).
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/web/Toolchain.cmake -DVANTREL_WEB_DEPS=...
if(NOT VANTREL_EMSCRIPTEN_ROOT)
  set(VANTREL_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${VANTREL_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTREL_EMSCRIPTEN_ROOT VANTREL_WEB_DEPS)

# Floating point exactly as the desktop's compiler does it (no multiply-add fused anywhere, not even
# when constants are folded), so the simulation runs to the same bits in the browser.
set(CMAKE_C_FLAGS_INIT "-ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "-ffp-contract=off")

if(VANTREL_WEB_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${VANTREL_WEB_DEPS})
  set(ENV{PKG_CONFIG_LIBDIR} ${VANTREL_WEB_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  # GLM and stb are used by include alone, as on the desktop; include/ fills gaps of emscripten's
  # C++ library.
  string(APPEND CMAKE_CXX_FLAGS_INIT " -isystem ${CMAKE_CURRENT_LIST_DIR}/include -isystem ${VANTREL_WEB_DEPS}/include/host -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension -Wno-unknown-warning-option")
endif()
