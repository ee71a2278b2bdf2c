#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// Opens a shared library at run time by its SONAME, so that a program maps it (and what it
// brings) only once something uses it, and finds its functions by name.
class SharedLibrary {
  public:
    // The handle of the first of names that opens; null, with why, when none does.
    static void* Open(std::initializer_list<const char*> names, std::string& why);
    // Sets out to the library's function of that name; false when it has none.
    template <typename F>
    static bool Find(void* library, const char* name, F& out) {
        out = reinterpret_cast<F>(Symbol(library, name));
        return out != nullptr;
    }

  private:
    static void* Symbol(void* library, const char* name);
};

}  // namespace engine
