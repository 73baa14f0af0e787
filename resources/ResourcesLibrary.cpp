// The resources of this library are compiled in by qt_add_resources; this file gives the
// library a body of its own.
namespace veltrona {
int ResourcesLibraryAnchor() { return 0; }
} // namespace veltrona
