// help_bench: the help viewer on the headless host. For a 60 KB topic, the largest topic the
// reader takes (a little over 64,000 bytes) and an index of 254 entries it reports the time to
// load a topic, break it into lines and draw its first page, and the time of a whole request:
// the screen saved, the window drawn, the topic shown, the window closed and the screen put
// back. Time is the host's wall clock; the virtual clock of the headless host does not move.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "help/help_file.h"
#include "help/help_navigation.h"
#include "help/help_page.h"
#include "help/help_viewer.h"
#include "help/help_window.h"
#include "host/headless/harness.h"
#include "machine/bios.h"
#include "support/help_session.h"
#include "support/help_test_file.h"
#include "ui/toolkit.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRounds = 50;

// Prose of `bytes` bytes: words, a keyword every few lines, a paragraph end now and then.
std::string Prose(size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i) {
        text += (i % 40 == 39) ? help_test::Keyword(8, 2, "keyword") + " "
                               : "word" + std::to_string(i % 97) + " ";
        if (i % 120 == 119) {
            text += "%%";
        }
    }
    text.resize(bytes);
    return text + "$";
}

struct Result {
    double median_ms = 0;
    double max_ms = 0;
};

template <typename Step> Result Time(Step step) {
    std::vector<double> ms;
    for (int i = 0; i < kRounds; ++i) {
        const Clock::time_point start = Clock::now();
        step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

// Times one topic of a help file made for it.
void Measure(const char* name, const help_test::HelpFileBuilder& builder, uint8_t topic) {
    host::headless::Harness harness;
    harness.WriteProgramFile("OMBRELIN.HLP", builder.Build());
    // Each request closes as soon as it has been drawn.
    harness.Start([&] {
        help_test::WithHelpFile(true, [&](help::HelpViewer& hv) {
            if (hv.fileValid == 0) {
                std::printf("%s: the help file was refused\n", name);
                return;
            }
            const Result load = Time([&] {
                help::GoToTopic(topic, false);
                help::RenderPage(0, true);
            });
            const int lines = hv.lineCount - 1;
            const unsigned bytes = hv.textLength;
            const Result request = Time([&] { help::ShowHelp(topic); });
            std::printf("%-18s median %6.3f  max %6.3f   median %6.3f  max %6.3f   (%u bytes, %d "
                        "lines)\n",
                        name, load.median_ms, load.max_ms, request.median_ms, request.max_ms, bytes,
                        lines);
        });
    });
}

} // namespace

int main() {
    std::printf("%-18s %26s %28s\n", "", "load, break, draw (ms)", "whole request (ms)");
    Measure("60 KB topic", help_test::HelpFileBuilder().Topic(1, Prose(60 * 1024)), 1);
    Measure("64,400-byte topic", help_test::HelpFileBuilder().Topic(2, Prose(64400)), 2);
    std::vector<help_test::IndexEntrySource> entries;
    entries.reserve(254);
    for (int i = 0; i < 254; ++i) {
        entries.push_back({"Entry " + std::to_string(1000 + i), i % 3 + 1});
    }
    Measure("index of 254", help_test::HelpFileBuilder().Index("Index", entries), 255);
    return 0;
}
