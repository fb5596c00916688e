// The catalogues are resources of this library; the library needs one
// source of its own.
namespace plovet {
extern const int CatalogueLibrary = 0;
}
