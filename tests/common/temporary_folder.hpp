#pragma once
// A folder of the test's own under the system's temporary folder, with a
// random name, so that tests running at the same time (two CI jobs, a
// repeated run beside a normal one) never share files. Removed with the
// object.

#include <chrono>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ladder::testing_files {

class TemporaryFolder {
 public:
  explicit TemporaryFolder(std::string_view prefix) {
    namespace fs = std::filesystem;
    std::random_device device;
    std::mt19937_64 random(device() ^ static_cast<uint64_t>(
                                          std::chrono::steady_clock::now().time_since_epoch().count()));
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = fs::temp_directory_path() / (std::string(prefix) + "-" + std::to_string(random() % 1000000000000));
      std::error_code error;
      if (fs::create_directory(path_, error)) return;
      if (error) break;
    }
    throw std::runtime_error("no temporary folder could be made under " + fs::temp_directory_path().string());
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

} // namespace ladder::testing_files
