#pragma once

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Where allocations come from: Record (called from the allocation hook of CountingAllocator.h)
// keeps the call stack of each allocation while armed, in room made up front so that recording
// allocates nothing; Report names the functions of the most frequent stacks afterwards.
// Function names need the program linked with its symbols exported (ENABLE_EXPORTS).
class AllocationStacks {
  public:
    static constexpr int kDepth = 40;
    static constexpr std::size_t kMax = 20000;

    // Loads the unwinder now, since its first use allocates.
    static void Prepare() {
        void* warm[2];
        backtrace(warm, 2);
    }
    static void SetArmed(bool armed) { State().armed = armed; }
    static std::size_t Count() { return State().count; }

    // tag: the caller's label for the allocation (the frame it was made in).
    static void Record(long tag = 0) {
        auto& s = State();
        if (!s.armed || s.inside || s.count >= kMax) return;
        s.inside = true;
        Stack& st = s.stacks[s.count++];
        st.tag = tag;
        st.depth = backtrace(st.frames, kDepth);
        s.inside = false;
    }
    static long Tag(std::size_t i) { return State().stacks[i].tag; }
    // The functions of one recorded stack, below the allocation functions, one a line.
    static std::string Functions(std::size_t i) { return Describe(State().stacks[i]); }

    // The most frequent stacks, most frequent first, each as "N x" and its functions below the
    // allocation functions down to the frame loop.
    static std::string Report(std::size_t most = 40) {
        auto& s = State();
        std::map<std::string, int> sites;
        for (std::size_t i = 0; i < s.count; ++i) ++sites[Describe(s.stacks[i])];
        std::vector<std::pair<int, std::string>> sorted;
        for (auto& [k, n] : sites) sorted.emplace_back(n, k);
        std::sort(sorted.rbegin(), sorted.rend());
        std::string out;
        for (std::size_t i = 0; i < sorted.size() && i < most; ++i)
            out += std::to_string(sorted[i].first) + " x\n" + sorted[i].second + "\n";
        return out;
    }

  private:
    struct Stack {
        void* frames[kDepth];
        int depth = 0;
        long tag = 0;
    };
    struct Storage {
        Stack stacks[kMax];
        std::size_t count = 0;
        bool armed = false, inside = false;
    };
    static Storage& State() {
        static Storage* storage = new Storage;  // made before anything is armed
        return *storage;
    }

    // "binary(_ZN...+0x1f) [0x...]" → the demangled function name.
    static std::string FunctionName(const char* symbol) {
        std::string line(symbol);
        auto open = line.find('('), plus = line.find('+', open);
        if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return line;
        std::string mangled = line.substr(open + 1, plus - open - 1);
        int status = 0;
        char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
        std::string out = status == 0 && name ? name : mangled;
        std::free(name);
        if (out.size() > 160) out = out.substr(0, 160) + "...";
        return out;
    }

    static std::string Describe(const Stack& st) {
        char** symbols = backtrace_symbols(st.frames, st.depth);
        if (!symbols) return "    (no symbols)\n";
        std::vector<std::string> names;
        for (int f = 0; f < st.depth; ++f) names.push_back(FunctionName(symbols[f]));
        std::free(symbols);
        // Below the recording and the allocation functions.
        std::size_t first = 0;
        for (std::size_t f = 0; f < names.size() && f < 8; ++f)
            if (names[f].find("operator new") != std::string::npos) first = f + 1;
        std::string out;
        for (std::size_t f = first; f < names.size(); ++f) {
            if (names[f].rfind("engine::Application::Run", 0) == 0) break;
            out += "    " + names[f] + "\n";
        }
        return out;
    }
};

}  // namespace bench
