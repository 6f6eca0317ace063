// The browser build's C++ library has no exception support. Until the table reader reports
// its errors as values, its throw sites compile with exceptions on and land here: a throw
// stops the module with the reason on the console instead of failing to link.

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

extern "C" void* __cxa_allocate_exception(std::size_t bytes) {
    return std::malloc(bytes);
}

extern "C" [[noreturn]] void __cxa_throw(void*, std::type_info* type, void (*)(void*)) {
    std::fprintf(stderr, "error: uncaught %s; the browser build cannot recover from it\n",
                 type ? type->name() : "exception");
    std::abort();
}
