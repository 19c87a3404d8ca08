// SPDX-License-Identifier: MIT
// exhaustive_format: checks NumberToText for every binary32 value (or, with
// --sample, a quick slice) under the separators "." "," and "," ".", against a
// reference writer that shares no code with the program's.
//
//   exhaustive_format [--sample] [--threads N]
//
// Exits with 0 when every text agrees, 1 on any mismatch; the first mismatches
// are printed in full.

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "number_to_text.h"
#include "progress_meter.h"
#include "reference_format.h"
#include "sample_values.h"

namespace {

// Compares the program's number texts with the reference's, spread over several threads. main
// first tests the reference itself, then gives a Checker either a sample or an empty vector, which
// stands for the full sweep. Workers claim chunks of magnitudes from a shared atomic counter, and
// for each magnitude check both signs under both separator pairs, while the calling thread draws
// the progress. The mismatch count decides the exit code; bad options or a failing reference end
// the run earlier with 2.
constexpr zelvo::NumberSettings kPointComma{'.', ','};
constexpr zelvo::NumberSettings kCommaPoint{',', '.'};
// The bit patterns with the sign bit clear, infinity and the NaNs among them; checkMagnitude adds
// the sign bit itself.
constexpr std::uint64_t kAllMagnitudes = std::uint64_t{1} << 31;
// Large enough that workers seldom touch the shared counters: the full sweep is 2^31 / 2^16 =
// 32,768 chunks.
constexpr std::uint64_t kChunk = 1 << 16;
constexpr int kMismatchesShown = 10;

struct Options {
    bool sample = false;
    // hardware_concurrency() may return 0 when the count is unknown, and run() needs at least one
    // worker to finish.
    unsigned threads = std::max(1U, std::thread::hardware_concurrency());
};

// The reference writes with "." and ","; under "," "." only those two trade
// places.
char Exchanged(char c) {
    if (c == '.') return ',';
    if (c == ',') return '.';
    return c;
}

// Compares without building the exchanged text, which the sweep would
// otherwise allocate four billion times.
bool EqualsWithSeparatorsExchanged(std::string_view actual, std::string_view expected) {
    // The form with both end iterators also compares lengths, so a text that is merely a prefix of
    // the other does not pass.
    return std::equal(actual.begin(), actual.end(), expected.begin(), expected.end(),
                      [](char a, char e) { return a == Exchanged(e); });
}

// Needed only for the report of a mismatch, where the expected text is printed: "1,234.50" becomes
// "1.234,50".
std::string WithSeparatorsExchanged(std::string text) {
    for (char& c : text) c = Exchanged(c);
    return text;
}

// Shared by all workers. sample_ does not change after construction and is read without a lock;
// next_ hands out work, finished_ counts what has been checked, and outputMutex_ keeps the reports
// of different workers apart.
class Checker {
public:
    explicit Checker(std::vector<std::uint32_t> sample) : sample_(std::move(sample)) {}

    [[nodiscard]] std::uint64_t magnitudeCount() const {
        return sample_.empty() ? kAllMagnitudes : sample_.size();
    }

    void run(unsigned threadCount) {
        ProgressMeter progress(magnitudeCount());
        std::vector<std::thread> workers;
        for (unsigned i = 0; i < threadCount; ++i) workers.emplace_back([this] { work(); });
        // Ends only when the workers have counted every magnitude as finished, so threadCount must
        // not be 0. The sleep can add up to half a second to a short run.
        while (finished_.load() < magnitudeCount()) {
            progress.show(finished_.load());
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        for (std::thread& worker : workers) worker.join();
        progress.finish(finished_.load());
    }

    [[nodiscard]] std::uint64_t mismatches() const { return mismatches_.load(); }

private:
    // In the full sweep the index is itself the bit pattern; it stays below 2^31, so the cast
    // loses nothing.
    std::uint32_t magnitudeAt(std::uint64_t index) const {
        return sample_.empty() ? static_cast<std::uint32_t>(index)
                               : sample_[static_cast<std::size_t>(index)];
    }

    void work() {
        // One writer per worker, because write() returns a reference to texts inside the writer
        // that its next call replaces.
        zelvo::reference::ReferenceWriter reference;
        for (;;) {
            // fetch_add gives each worker a range of its own. With 100,000 magnitudes the claims
            // begin at 0, 65,536 and 131,072: the second is cut to end at 100,000 and the third
            // ends its worker.
            const std::uint64_t begin = next_.fetch_add(kChunk);
            if (begin >= magnitudeCount()) return;
            const std::uint64_t end = std::min(begin + kChunk, magnitudeCount());
            for (std::uint64_t i = begin; i < end; ++i) checkMagnitude(magnitudeAt(i), reference);
            // Added after the checks, not at the claim, so that a full count means that no check
            // is still running.
            finished_.fetch_add(end - begin);
        }
    }

    void checkMagnitude(std::uint32_t bits, zelvo::reference::ReferenceWriter& reference) {
        // The reference stays valid through the four checks, since the writer is not called again
        // until the next magnitude.
        const zelvo::reference::SignedTexts& expected = reference.write(std::bit_cast<float>(bits));
        constexpr std::uint32_t kSignBit = 0x80000000;
        check(bits, kPointComma, expected.positive);
        check(bits | kSignBit, kPointComma, expected.negative);
        check(bits, kCommaPoint, expected.positive);
        check(bits | kSignBit, kCommaPoint, expected.negative);
    }

    // `expectedPointComma` is the reference's text under "." ",".
    void check(std::uint32_t bits, zelvo::NumberSettings settings,
               const std::string& expectedPointComma) {
        const float value = std::bit_cast<float>(bits);
        const std::string actual = zelvo::NumberToText(value, settings);
        const bool exchanged = settings == kCommaPoint;
        if (exchanged ? EqualsWithSeparatorsExchanged(actual, expectedPointComma)
                      : actual == expectedPointComma) {
            return;
        }
        // fetch_add returns the count before this mismatch, so 0 to 9 are printed; later ones are
        // still counted and still affect the exit code.
        if (mismatches_.fetch_add(1) >= kMismatchesShown) return;
        const std::string expected =
            exchanged ? WithSeparatorsExchanged(expectedPointComma) : expectedPointComma;
        // Formatted before the lock is taken, so that the mutex covers only the output. The
        // hexfloat form shows the value without decimal rounding.
        std::ostringstream report;
        report << "mismatch: bits 0x" << std::hex << bits << " (" << std::hexfloat << value
               << "), separators \"" << settings.decimalSeparator << "\" \""
               << settings.thousandsSeparator << "\": program \"" << actual << "\", reference \""
               << expected << "\"\n";
        const std::lock_guard lock(outputMutex_);
        std::cerr << "\n" << report.str();
    }

    std::vector<std::uint32_t> sample_;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::uint64_t> finished_{0};
    std::atomic<std::uint64_t> mismatches_{0};
    std::mutex outputMutex_;
};

// The reference must itself agree with the worked examples of the rules before
// its verdict on the program means anything.
bool ReferenceMatchesWorkedExamples() {
    struct Example {
        float value;
        std::string_view text;
    };
    // Near ties matter most here. 1.005f is 1.00499999523..., to ten digits 1.004999995: the
    // dropped part starts with 4 and has only nines up to its last digit, so it rounds up to 1.01.
    // 2.675f gives 2.674999952, where a 5 breaks the nines, and stays 2.67.
    const Example examples[] = {
        {2.0f, "2.00"},
        {-0.5f, "-0.50"},
        {-1234.5f, "-1,234.50"},
        {-123.5f, "-123.50"},
        {0.005f, "0.00"},
        {-0.001f, "0.00"},
        {0.125f, "0.13"},
        {1.005f, "1.01"},
        {2.675f, "2.67"},
        {0.995f, "1.00"},
        {999.995f, "999.99"},
        {123456789.0f, "123,456,792.00"},
        {17179869184.0f, "17,179,869,180.00"},
        {1e20f, "100,000,002,000,000,000,000.00"},
        {3.4028234663852886e38f, "340,282,346,600,000,000,000,000,000,000,000,000,000.00"},
        {1e-10f, "0.00"},
    };
    bool allMatch = true;
    zelvo::reference::ReferenceWriter reference;
    for (const Example& example : examples) {
        // write() expects a magnitude; the sign of the example only selects which of the two texts
        // is compared.
        const float magnitude = example.value < 0 ? -example.value : example.value;
        const zelvo::reference::SignedTexts& texts = reference.write(magnitude);
        const std::string& text = example.value < 0 ? texts.negative : texts.positive;
        if (text != example.text) {
            std::cerr << "reference writes " << example.value << " as \"" << text
                      << "\", expected \"" << example.text << "\"\n";
            allMatch = false;
        }
    }
    return allMatch;
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--sample") {
            options.sample = true;
        } else if (argument == "--threads" && i + 1 < argc) {
            // atoi gives 0 for text that is no number, and max raises that and negative counts to
            // one thread. A --threads without a value falls through to the usage message.
            options.threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else {
            std::cerr << "usage: exhaustive_format [--sample] [--threads N]\n";
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return 2;
    if (!ReferenceMatchesWorkedExamples()) return 2;

    Checker checker(options.sample ? SampleMagnitudes() : std::vector<std::uint32_t>{});
    const auto start = std::chrono::steady_clock::now();
    checker.run(options.threads);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // On a shared machine the processor time says more about the cost than the wall clock.
    const double processorSeconds = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;

    // Two signs times two separator pairs; the full sweep makes 2^31 × 4 = 8,589,934,592 texts,
    // and half as many bit patterns.
    const std::uint64_t texts = checker.magnitudeCount() * 4;
    std::printf(
        "%llu mismatches of %llu texts (%llu bit patterns, 2 separator pairs), %.1f s on %u "
        "threads, %.1f s processor time\n",
        static_cast<unsigned long long>(checker.mismatches()),
        static_cast<unsigned long long>(texts), static_cast<unsigned long long>(texts / 2), seconds,
        options.threads, processorSeconds);
    return checker.mismatches() == 0 ? 0 : 1;
}
