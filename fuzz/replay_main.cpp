// SPDX-License-Identifier: MIT
// Runs a fuzz target over corpus files without libFuzzer, so that the corpus
// is an ordinary test under any compiler. Arguments are files or directories;
// options in libFuzzer's style ("-runs=0") are accepted and ignored, so one
// test command serves both builds. A corpus that is missing or empty fails:
// a replay of nothing would pass without checking anything.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                  std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The count of inputs run from a file or a directory's files; 0 when there
// is no such file or directory, or the directory holds no file.
int RunCorpus(const std::filesystem::path& path) {
    if (std::filesystem::is_regular_file(path)) {
        RunFile(path);
        return 1;
    }
    int inputs = 0;
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
            if (entry.is_regular_file()) {
                RunFile(entry.path());
                ++inputs;
            }
        }
    }
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("-")) continue;
        const int found = RunCorpus(argument);
        if (found == 0) {
            std::fprintf(stderr, "%s: no corpus inputs (missing or empty)\n", argument.c_str());
            return 1;
        }
        inputs += found;
    }
    if (inputs == 0) {
        std::fprintf(stderr, "no corpus given\n");
        return 1;
    }
    std::printf("%d inputs agree\n", inputs);
    return 0;
}
