// Stand-ins for a media module the programs must refuse: built with STALE_STAMP it exports a
// table of functions whose stamp is of another build (the table as a module of that build
// would lay it out), without it a library that is no media module at all.
#include <cstdint>

#ifdef STALE_STAMP
struct StaleTable {
    char build[16];
    uint32_t revision;
    uint32_t tableSize;
    void* functions[8];
};
extern "C" __attribute__((visibility("default")))
const StaleTable veltrona_media_functions = {"000.01", 1, sizeof(StaleTable), {}};
#else
extern "C" __attribute__((visibility("default"))) int some_other_library_function() {
    return 1;
}
#endif
