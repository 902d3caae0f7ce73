// The speaker's tones reach the window and no other terminal: the probes ask the terminal's name
// (XTVERSION) before the device attributes, a terminal that names itself ombrelin-window gets
// each tone as the moment it changes, and other terminals' answers (xterm's, tmux's) change
// nothing and are never read as keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/caps_cache.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/terminal_caps.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/terminal_modes.h"
#include "machine/bios.h"
#include "machine/dos/drive_table.h"
#include "machine/machine.h"
#include "pty_host.h"
#include "support/runtime_dir.h"
#include "support/temp_dir.h"

namespace host::terminal {
namespace {

using test::HostSide;
using test::PtyHost;

constexpr std::string_view kNameQuery = "\x1b[>q";
constexpr std::string_view kDeviceAttributes = "\x1b[?62;22c";

// The capabilities after the answers `replies` and the device attributes, and the keys read
// among them.
TerminalCaps CapsAfter(const std::string& replies, std::vector<int>& keys) {
    TerminalOptions options;
    options.term = "xterm-256color";
    TerminalCaps caps = DetectCaps(options, false);
    InputDecoder decoder;
    std::vector<TerminalEvent> events;
    const std::string bytes = replies + std::string(kDeviceAttributes);
    // Byte by byte, as a slow link hands them over.
    for (size_t i = 0; i < bytes.size(); ++i) {
        decoder.Feed(bytes.substr(i, 1), i, events);
    }
    decoder.Expire(kEscapeTimeoutNs * 1000, events);
    for (const TerminalEvent& event : events) {
        if (event.kind == TerminalEvent::Kind::Reply) {
            ApplyProbeReply(caps, event.reply);
        } else {
            keys.push_back(event.host.key.ascii);
        }
    }
    return caps;
}

TEST(SpeakerCapsTest, OnlyTheWindowsNameTurnsTheSpeakerOn) {
    const struct {
        const char* label;
        const char* answer;
        bool speaker;
    } cases[] = {
        {"the window", "\x1bP>|ombrelin-window 1.4.0\x1b\\", true},
        {"the window, no version", "\x1bP>|ombrelin-window\x1b\\", true},
        {"the window, version in brackets", "\x1bP>|ombrelin-window(1.4)\x1b\\", true},
        {"xterm", "\x1bP>|XTerm(379)\x1b\\", false},
        {"tmux 3.3a", "\x1bP>|tmux 3.3a\x1b\\", false},
        {"another program's name", "\x1bP>|ombrelin-windowed 1\x1b\\", false},
        {"no answer", "", false},
        {"ended by BEL", "\x1bP>|ombrelin-window 1.4.0\a", true},
        {"cut short", "\x1bP>|ombrelin-wi\x1b[?62c", false},
    };
    std::vector<int> none;
    const std::string silent = FormatCapsEntry("k", CapsAfter("", none));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<int> keys;
        TerminalCaps caps = CapsAfter(c.answer, keys);
        EXPECT_EQ(caps.speaker, c.speaker);
        EXPECT_TRUE(keys.empty()) << "an answer was read as " << keys.size() << " keys";
        EXPECT_TRUE(caps.probes_answered);
        caps.speaker = false;
        EXPECT_EQ(FormatCapsEntry("k", caps), silent) << "the answer changed something else";
    }
}

TEST(SpeakerCapsTest, TheNameIsAskedBeforeTheDeviceAttributesAndKept) {
    TerminalOptions options;
    options.term = "xterm-256color";
    const std::string probes = ProbeSequence(DetectCaps(options, false));
    ASSERT_NE(probes.find(kNameQuery), std::string::npos);
    EXPECT_TRUE(probes.ends_with(std::string(kNameQuery) + "\x1b[c")) << "DA1 ends the wait";

    TerminalCaps caps;
    caps.speaker = true;
    const std::optional<TerminalCaps> kept = ParseCapsEntry(FormatCapsEntry("k", caps), "k");
    ASSERT_TRUE(kept.has_value());
    EXPECT_TRUE(kept->speaker);
}

class SpeakerHostTest : public ::testing::Test {
protected:
    // A runtime folder of the test's own, where the terminal's answers are kept.
    test_support::TempDir folder_{"ombrelin-speaker"};
    test_support::RuntimeDirScope runtime_{folder_.String()};
};

// The menu's press sound as the run-time plays it: each tone, a delay, then the speaker off.
std::string PlayPressSound(HostSide& side) {
    TerminalOptions options;
    options.term = "xterm-256color";
    TerminalHost host(options);
    machine::Machine pc(host, {}, machine::DosConfig{});
    pc.BiosSetVideoMode(machine::kVideoModeColourText);
    pc.Present();
    side.Reached();
    for (const uint32_t hz : {200U, 400U, 700U, 1000U}) {
        pc.Sound(hz);
        pc.Delay(10);
    }
    pc.NoSound();
    side.Reached();
    return "";
}

// What the host wrote after its first frame, with the screen's own output left out: the tone
// sequences in order.
std::string TonesWritten(const std::string& name_answer) {
    PtyHost run(80, 25, PlayPressSound);
    if (!run.Started()) {
        return "no pty";
    }
    if (!name_answer.empty()) {
        run.AnswerAlso(std::string(kNameQuery), name_answer);
    }
    if (!run.AwaitHost()) {
        return "the host never drew";
    }
    const size_t drawn = run.Output().size();
    run.Go();
    if (!run.AwaitHost()) {
        return "the sound never ended";
    }
    std::string tones;
    const std::string after = run.Output().substr(drawn);
    for (size_t at = after.find("\x1b]"); at != std::string::npos; at = after.find("\x1b]", at)) {
        const size_t end = after.find("\x1b\\", at);
        tones += after.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
        at = end == std::string::npos ? after.size() : end + 2;
    }
    const std::string report = run.Finish();
    return report.empty() ? tones : report;
}

TEST_F(SpeakerHostTest, TheWindowGetsThePressSoundsTonesInOrder) {
    EXPECT_EQ(TonesWritten("\x1bP>|ombrelin-window 1.4.0\x1b\\"),
              "\x1b]7700;200\x1b\\\x1b]7700;400\x1b\\\x1b]7700;700\x1b\\\x1b]7700;1000\x1b\\"
              "\x1b]7700;0\x1b\\");
}

TEST_F(SpeakerHostTest, OtherTerminalsGetNoTone) {
    EXPECT_EQ(TonesWritten("\x1bP>|XTerm(379)\x1b\\"), "");
    EXPECT_EQ(TonesWritten(""), "");
}

} // namespace
} // namespace host::terminal
