// ombrelin-menus: the menus of a program directory as text. `export` writes the whole tree (or
// one menu) as TOML to standard output or a file; `import` reads such a text, checks all of it,
// and only then writes the menu files and GENERAL.DAT, each replaced whole. The files are read
// and written through the machine's DOS services, as the menu itself does.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/offscreen/plain_text_host.h"
#include "host/posix/dos_config_posix.h"
#include "host/posix/posix_file_system.h"
#include "machine/dos/drive_table.h"
#include "machine/machine.h"
#include "menus_text/menu_text.h"
#include "menus_text/tree_files.h"
#include "version/version.h"

namespace {

constexpr std::string_view kProgram = "ombrelin-menus";

constexpr char kUsage[] =
    "Usage: ombrelin-menus [--home DIR] export [MENU-ID] [-o FILE]\n"
    "       ombrelin-menus [--home DIR] import [--dry-run] FILE\n"
    "       ombrelin-menus --help | --version\n"
    "\n"
    "Writes the menus of a program directory as text (TOML), or reads such a text back into\n"
    "the menu files and GENERAL.DAT. Import checks the whole text before it writes any file.\n"
    "\n"
    "  export [MENU-ID]  the whole tree, or one menu (0000 is the main menu), to standard\n"
    "                    output\n"
    "  import FILE       a text into the program directory (FILE - reads standard input)\n"
    "  --home DIR        the program directory (else $OMBRELIN_HOME, $XDG_DATA_HOME/ombrelin\n"
    "                    or ~/.local/share/ombrelin, as the menu finds it)\n"
    "  -o, --output FILE export into FILE instead of standard output\n"
    "  -n, --dry-run     import: check the text and list the files, write nothing\n"
    "  -h, --help        this text\n"
    "  --version         the program's name and version\n"
    "\n"
    "Exit status: 0 done, 1 a fault in the text or a file, 2 a wrong command line.\n";

constexpr int kStatusFault = 1;
constexpr int kStatusUsage = 2;

// What ParseOptions collects. Options and words may be mixed in any order, so whether an option
// suits the command is settled later, in main().
struct Options {
    std::optional<std::string> home;
    std::optional<std::string> output;
    bool dry_run = false;
    // words[0] is the command; "export 0000" gives two words.
    std::vector<std::string> words; // the command and its arguments
};

// Returns the status as well as printing, so that a caller can end with "return UsageError(...)".
// Fault does the same for status 1.
int UsageError(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\nTry 'ombrelin-menus --help'.\n";
    return kStatusUsage;
}

int Fault(const std::string& message) {
    std::cerr << kProgram << ": " << message << "\n";
    return kStatusFault;
}

// Parses the command line; answers an exit status when the program should end at once.
std::optional<int> ParseOptions(int argc, char** argv, Options& options) {
    bool options_end = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Finds an option's value in either spelling: "--home=/a" gives "/a" from the argument
        // itself, while "--home /a" takes the next argument and moves i past it, so the loop does
        // not read it again as a word. Call it at most once for an argument. Nothing comes back
        // when the command line ends first.
        auto value = [&](std::string_view name) -> std::optional<std::string> {
            const std::string with_equals = std::string(name) + "=";
            if (arg.starts_with(with_equals)) {
                return arg.substr(with_equals.size());
            }
            if (i + 1 < argc) {
                return std::string(argv[++i]);
            }
            return std::nullopt;
        };
        // A lone "-" is a word, because import takes it as the name of standard input. After "--"
        // even "-x" is a word.
        if (options_end || arg == "-" || !arg.starts_with("-")) {
            options.words.push_back(arg);
        } else if (arg == "--") {
            options_end = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--version") {
            std::cout << kProgram << " (Ombrelin) " << version::kVersion << "\n";
            return 0;
        } else if (arg == "--dry-run" || arg == "-n") {
            options.dry_run = true;
        } else if (arg == "--home" || arg.starts_with("--home=")) {
            options.home = value("--home");
            // Covers both a missing value and an empty one, as in "--home=".
            if (!options.home || options.home->empty()) {
                return UsageError("--home needs a directory");
            }
        } else if (arg == "--output" || arg.starts_with("--output=") || arg == "-o") {
            options.output = value(arg == "-o" ? "-o" : "--output");
            if (!options.output || options.output->empty()) {
                return UsageError("--output needs a file");
            }
        } else {
            return UsageError("unknown option '" + arg + "'");
        }
    }
    return std::nullopt;
}

// The host directory the menus live in: --home, else the menu's own rule.
std::optional<std::string> ProgramDirectory(const Options& options) {
    if (!options.home) {
        return host::posix::ProgramDirectoryFromEnvironment();
    }
    // Nothing comes back when the directory cannot be resolved; main() then ends with status 1.
    return host::posix::PosixFileSystem().RealPath(*options.home);
}

// A machine whose M: drive is the program directory, with nothing on screen.
class Session {
public:
    // The host is given standard error, which keeps its output apart from the exported text on
    // standard output.
    explicit Session(const std::string& directory)
        : host_(STDERR_FILENO), pc_(host_, Options(), Config(directory)), scope_(pc_),
          directory_(directory) {}

    machine::Dos& Dos() { return pc_.DosServices(); }
    // The DOS path of the program directory, with its backslash.
    std::string DosDirectory() {
        // Keeps what stands up to the last backslash: "M:\A\B.EXE" gives "M:\A\".
        const std::string program = Dos().ProgramPath();
        return program.substr(0, program.rfind('\\') + 1);
    }
    // Where a DOS path of the program directory is on the host.
    std::string HostPath(const std::string& dos_path) const {
        // Just the last part of the DOS path is used, so this holds for files directly in the
        // program directory: with /srv/menus, "M:\GENERAL.DAT" becomes "/srv/menus/GENERAL.DAT".
        return directory_ + "/" + dos_path.substr(dos_path.rfind('\\') + 1);
    }

private:
    // Inside this class the name Options means this function, not the command line's struct. It
    // and Config are static because they run while the members are still being built.
    static machine::MachineOptions Options() {
        machine::MachineOptions options;
        options.program_name = "OMBRELIN.EXE";
        options.mouse_present = false;
        return options;
    }
    static machine::DosConfig Config(const std::string& directory) {
        machine::DosConfig config = machine::DefaultDosConfig("", directory);
        config.program_directory = directory;
        return config;
    }

    // The order of these members matters: pc_ is built from host_ and scope_ from pc_, and they
    // are destroyed the other way round.
    host::offscreen::PlainTextHost host_;
    machine::Machine pc_;
    machine::MachineScope scope_;
    std::string directory_;
};

// A FileFault names its file by DOS path; the user is shown the host path instead.
int Report(const Session& session, const menus_text::FileFault& fault) {
    return Fault(session.HostPath(fault.path) + ": " + fault.reason);
}

// Writes `text` to `path` through a file beside it that takes its place whole.
bool WriteTextFile(const std::string& path, const std::string& text, std::string& reason) {
    // In the same directory as the target, so that rename() does not cross file systems; the
    // process number keeps two runs at once from sharing the file.
    const std::string temporary = path + ".tmp-" + std::to_string(getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Without the flush, text still in the buffer could fail to be written after the check
        // below has passed.
        out.flush();
        if (!out) {
            // Read before std::remove, which may change errno.
            reason = std::strerror(errno);
            std::remove(temporary.c_str());
            return false;
        }
    }
    // The stream was closed at the end of the block above, so the file is complete when it takes
    // the old one's place. Until then a file already at path keeps its content.
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        reason = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

int Export(const Options& options, const std::string& directory) {
    if (options.words.size() > 2) {
        return UsageError("export takes at most one menu identifier");
    }
    // Left empty, it makes ReadTree read the whole tree.
    std::optional<std::string> only_id;
    if (options.words.size() == 2) {
        only_id = options.words[1];
        if (!menus_text::IsMenuId(*only_id)) {
            return UsageError("'" + *only_id + "' is not a menu identifier (such as 0000 or AB00)");
        }
    }
    Session session(directory);
    menus_text::MenuTree tree;
    if (const auto fault =
            menus_text::ReadTree(session.Dos(), session.DosDirectory(), only_id, tree)) {
        return Report(session, *fault);
    }
    // The text is made in memory after the whole read has succeeded, so a fault in a menu file
    // leaves no partial output.
    const std::string text = menus_text::ExportText(tree);
    if (!options.output) {
        std::cout << text;
        // Flushed here so that a failed write, to a full disk for instance, becomes status 1.
        std::cout.flush();
        return std::cout ? 0 : Fault("cannot write the standard output");
    }
    std::string reason;
    if (!WriteTextFile(*options.output, text, reason)) {
        return Fault(*options.output + ": " + reason);
    }
    return 0;
}

std::optional<std::string> ReadInput(const std::string& name, std::string& reason) {
    if (name == "-") {
        std::string text(std::istreambuf_iterator<char>(std::cin), {});
        return text;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file makes this insertion set the fail bit on text, but str() still gives an empty
    // string, which goes on to the parser like other input.
    text << in.rdbuf();
    return text.str();
}

int Import(const Options& options, const std::string& directory) {
    if (options.words.size() != 2) {
        return UsageError("import takes one file (- for standard input)");
    }
    const std::string& name = options.words[1];
    std::string reason;
    const std::optional<std::string> text = ReadInput(name, reason);
    if (!text) {
        return Fault(name + ": " + reason);
    }
    // Parsed before a Session is made, so a text with an error ends the import before any menu
    // file is touched.
    const menus_text::ImportResult result = menus_text::ImportText(*text);
    if (!result.tree) {
        // Printed as name:line: message, for example "menus.toml:12: ...", with "-" as the name
        // for standard input.
        std::cerr << name << ":" << result.error.line << ": " << result.error.message << "\n";
        return kStatusFault;
    }
    // A text may parse and still hold neither table; one of the two is enough to go on.
    if (!result.tree->general && result.tree->menus.empty()) {
        return Fault(name + ": no [general] and no [[menu]] table: nothing to import");
    }
    // A dry run needs the machine too, since the DOS directory comes from it.
    Session session(directory);
    const std::string dos_directory = session.DosDirectory();
    if (options.dry_run) {
        for (const std::string& path : menus_text::TreePaths(dos_directory, *result.tree)) {
            std::cout << "would write " << session.HostPath(path) << "\n";
        }
        return 0;
    }
    if (const auto fault = menus_text::WriteTree(session.Dos(), dos_directory, *result.tree)) {
        return Report(session, *fault);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (const std::optional<int> status = ParseOptions(argc, argv, options)) {
        return *status;
    }
    if (options.words.empty()) {
        return UsageError("say export or import");
    }
    const std::string& command = options.words[0];
    if (command != "export" && command != "import") {
        return UsageError("unknown command '" + command + "'");
    }
    // ParseOptions accepts these options with either command, so the wrong pairings are turned
    // away here, before the directory is looked up.
    if (options.dry_run && command != "import") {
        return UsageError("--dry-run is for import");
    }
    if (options.output && command != "export") {
        return UsageError("--output is for export");
    }
    const std::optional<std::string> directory = ProgramDirectory(options);
    if (!directory) {
        // Without --home there is no name to show, and the message ends after "directory".
        return Fault("cannot find the program directory " + options.home.value_or(""));
    }
    return command == "export" ? Export(options, *directory) : Import(options, *directory);
}
