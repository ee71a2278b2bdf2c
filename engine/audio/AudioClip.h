#pragma once

#include <string>

namespace engine {

// A loaded sound: its resource path ("Audio/hit"), its file and length.
class AudioClip {
  public:
    AudioClip(std::string name, std::string file, double seconds, int id)
        : name_(std::move(name)), file_(std::move(file)), seconds_(seconds), id_(id) {}

    const std::string& name() const { return name_; }
    const std::string& File() const { return file_; }
    double Length() const { return seconds_; }
    // The backend's clip number.
    int Id() const { return id_; }

  private:
    std::string name_, file_;
    double seconds_;
    int id_;
};

}  // namespace engine
