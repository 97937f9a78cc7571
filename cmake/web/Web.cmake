# The browser build's own settings, included by the top-level CMakeLists when the compiler is
# emscripten: no tests or benchmarks (the browser test drives the page), C++ exceptions caught as
# on the desktop, and the game's script and wasm with its assets packed beside them (the page around
# them is web/'s, not emscripten's).
set(VANTREL_TESTS OFF CACHE BOOL "" FORCE)
set(VANTREL_BENCH OFF CACHE BOOL "" FORCE)
set(VANTREL_WEB_ASSETS "" CACHE PATH "The assets folder of a desktop build (its tables, sounds and font)")
if(NOT IS_DIRECTORY "${VANTREL_WEB_ASSETS}/package_data_prototype")
  message(FATAL_ERROR "VANTREL_WEB_ASSETS must be a desktop build's assets folder (scripts/web makes one)")
endif()

# The same optimisation and checks as the desktop's RelWithDebInfo, without its debug information.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "" FORCE)
add_compile_options("SHELL:-s DISABLE_EXCEPTION_CATCHING=0")
# emscripten's linker runs node scripts that need Debian's node modules, however the build is started.
if(EXISTS /usr/share/nodejs)
  set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
endif()
add_link_options("SHELL:-s DISABLE_EXCEPTION_CATCHING=0")

# vantrel_web_page(<target>): the executable becomes <target>.js, .wasm and .data in the build folder;
# web/build-page.mjs (run by scripts/web-setup) makes the page's own folder of them and web/.
function(vantrel_web_page target)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${VANTREL_WEB_ASSETS}/*)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" LINK_DEPENDS "${asset_files}")
  # The desktop's float trigonometry before the C library's (cmake/web/libm).
  target_link_libraries(${target} PRIVATE ${VANTREL_WEB_DEPS}/lib/libvantrel_libm.a)
  target_link_options(${target} PRIVATE
    "SHELL:-s ENVIRONMENT=web"
    "SHELL:-s USE_WEBGL2=1"
    "SHELL:-s MIN_WEBGL_VERSION=2"
    "SHELL:-s MAX_WEBGL_VERSION=2"
    "SHELL:-s ALLOW_MEMORY_GROWTH=1"
    "SHELL:-s INITIAL_MEMORY=33554432"
    "SHELL:-s EXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','ccall','addRunDependency','removeRunDependency']"
    "SHELL:-s EXPORTED_FUNCTIONS=['_main','_vantrel_report','_vantrel_ui_point','_vantrel_prefs','_vantrel_page_visibility','_vantrel_set_safe_area','_vantrel_time_scale','_free','_malloc']"
    "SHELL:--preload-file ${VANTREL_WEB_ASSETS}@/assets"
    -lidbfs.js -lopenal)
endfunction()
