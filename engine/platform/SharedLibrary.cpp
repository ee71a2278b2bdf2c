#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

void* SharedLibrary::Open(std::initializer_list<const char*> names, std::string& why) {
    why.clear();
    for (const char* name : names) {
        // Local: the library's symbols serve only those who look them up here.
        if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
            why.clear();
            return library;
        }
        const char* error = dlerror();
        if (why.empty()) why = error ? error : std::string(name) + ": not found";
    }
    return nullptr;
}

void* SharedLibrary::Symbol(void* library, const char* name) {
    return library ? dlsym(library, name) : nullptr;
}

}  // namespace engine
