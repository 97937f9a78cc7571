// A web page starts no programs: the browser's C library has no posix_spawnp, which the engine's
// desktop page opener (xdg-open) calls. The browser build sets its own opener (the page's
// window.open), so this is reached only if something asks for a program anyway, and it fails the
// way a missing program does.
#include <cerrno>
#include <spawn.h>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                            char* const[], char* const[]) {
    return ENOSYS;
}
