// The library carries its own C++ runtime (see CMakeLists.txt), and that runtime allocates a pool
// for exceptions thrown when memory runs out. Nothing frees the pool when the library is
// unloaded, so every dlopen/dlclose would leak it.

namespace __gnu_cxx {
void __freeres();
}

namespace {

// The lowest priority runs last, after the library's static objects are destroyed, so nothing
// can throw into the freed pool.
__attribute__((destructor(101))) void FreeRuntime() { __gnu_cxx::__freeres(); }

}  // namespace
