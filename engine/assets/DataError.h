#pragma once

#include <string>
#include <vector>

namespace engine {

// One fault in a data file: which file, where in it (a JSON pointer) and which key.
struct DataError {
    std::string file;
    std::string path;
    std::string key;
    std::string message;

    std::string ToString() const;
};

// Collects faults while data loads; each is also logged once.
class DataErrors {
  public:
    void Add(std::string file, std::string path, std::string key, std::string message);
    const std::vector<DataError>& All() const { return errors_; }
    bool Empty() const { return errors_.empty(); }
    void Clear() { errors_.clear(); }

  private:
    std::vector<DataError> errors_;
};

}  // namespace engine
