/*
 * Turns DOS error codes into short phrases and sets them into the sentences of two Error boxes,
 * both with the same help page. Both report functions get their wording from FileErrorReason.
 */
#include "menu_model/file_errors.h"

#include "ui/message_box.h"

namespace shell {
namespace {

// The help page about the menu's files and how they are saved.
constexpr ui::BoxHelpTopic kFilesHelpTopic = 31;

} // namespace

// The views point at string literals, so they stay valid after the return. A new phrase must keep
// to kMaxReasonLength, which "file not found" already fills with 14 characters. Codes without a
// case, kDosOk among them, read "device error", so call it only after a failure.
std::string_view FileErrorReason(machine::DosError error) {
    switch (error) {
    case machine::kDosFileNotFound:
        return "file not found";
    case machine::kDosPathNotFound:
        return "path not found";
    case machine::kDosTooManyOpenFiles:
        return "too many files";
    case machine::kDosAccessDenied:
        return "access denied";
    case machine::kDosDiskFull:
        return "disk full";
    case machine::kDosWriteFault:
        return "write fault";
    case machine::kDosReadFault:
        return "read fault";
    case machine::kDosDriveNotReady:
    case machine::kDosFailOnCriticalError:
        return "not ready";
    default:
        return "device error";
    }
}

void ReportSaveFailure(machine::DosError error) {
    const std::string text =
        "Data could not be saved: " + std::string(FileErrorReason(error)) + ".";
    ui::MessageBox(text.c_str(), ui::kBoxError, kFilesHelpTopic);
}

// With "write", "GENERAL.DAT" and kDosDiskFull the box says "Cannot write GENERAL.DAT: disk full."
void ReportFileFailure(std::string_view verb, std::string_view name, machine::DosError error) {
    const std::string text = "Cannot " + std::string(verb) + " " + std::string(name) + ": " +
                             std::string(FileErrorReason(error)) + ".";
    ui::MessageBox(text.c_str(), ui::kBoxError, kFilesHelpTopic);
}

} // namespace shell
