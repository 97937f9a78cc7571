/*
 * Opens the SDL2 shared library at run time and resolves the listed functions into one shared
 * table of pointers. A load must have succeeded before get is used, because until then the
 * pointers in that table are null.
 */
#include "engine/platform/SdlLibrary.h"

#include <dlfcn.h>

namespace vt {
namespace {

SdlLibrary g_library;
bool g_loaded = false;

}  // namespace

const SdlLibrary* SdlLibrary::load(std::string& error) {
    if (g_loaded) return &g_library;
    void* handle = nullptr;
    for (const char* name : {"libSDL2-2.0.so.0", "libSDL2.so"}) {
        handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
        if (handle) break;
    }
    if (!handle) {
        const char* why = dlerror();
        error = std::string("SDL2 cannot be loaded (") + (why ? why : "no libSDL2-2.0.so.0") + ")";
        return nullptr;
    }
    // Filled as a local first, so a library lacking a function leaves g_library untouched and a
    // later call can try again.
    SdlLibrary library;
    std::string missing;
// Carries on past a missing function, so the error names all of them.
#define VT_SDL_LOAD(name)                                                                 \
    library.name = reinterpret_cast<decltype(&SDL_##name)>(dlsym(handle, "SDL_" #name)); \
    if (!library.name) missing += (missing.empty() ? "SDL_" : ", SDL_") + std::string(#name);
    VT_SDL_FUNCTIONS(VT_SDL_LOAD)
#undef VT_SDL_LOAD
    if (!missing.empty()) {
        error = "the SDL2 found lacks " + missing;
        dlclose(handle);
        return nullptr;
    }
    // Kept loaded for the rest of the process: SDL keeps threads and handlers of its own.
    g_library = library;
    g_loaded = true;
    return &g_library;
}

const SdlLibrary& SdlLibrary::get() { return g_library; }

}  // namespace vt
