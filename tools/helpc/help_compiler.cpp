/*
 * Turns help sources into a help file by reading, parsing, checking and laying out, in that order.
 * One Diagnostics object passes through all the stages: reading and parsing both run regardless,
 * while checking and writing run only if nothing has failed before them. The command-line wrapper
 * writes the output only when the error list is empty.
 */
#include "helpc/help_compiler.h"

#include <ostream>

#include "helpc/help_index.h"
#include "helpc/help_writer.h"
#include "helpc/host_files.h"
#include "helpc/source_checks.h"
#include "helpc/source_parser.h"

namespace helpc {

CompileResult CompileHelp(const std::string& entry_path, const FileReader& read) {
    Diagnostics diag;
    CompileResult result;
    const std::vector<SourceLine> lines = ReadSourceLines(entry_path, read, diag);
    const HelpSource source = ParseHelpSource(lines, diag);
    // Reading finds its faults (characters, @file) before parsing finds its own.
    diag.Sort();
    // The whole-source checks rely on a source that parsed; skipping them avoids echoes of
    // the first errors.
    if (!diag.Failed()) {
        CheckHelpSource(source, diag);
    }
    if (!diag.Failed()) {
        result.file = WriteHelpFile(source, diag);
    }
    // Writing can add errors too, after it has returned bytes, so the file is emptied here. The
    // topic and index counts stay at 0 on this path.
    if (diag.Failed()) {
        result.file.clear();
        for (Diagnostic& error : diag.errors) {
            result.errors.push_back(std::move(error.text));
        }
        return result;
    }
    result.topics = source.topics.size();
    result.index_entries = IndexEntries(source).size();
    return result;
}

int RunHelpCompiler(const std::string& input, const std::string& output, std::ostream& out,
                    std::ostream& err) {
    const CompileResult result = CompileHelp(input, ReadHostFile);
    for (const std::string& error : result.errors) {
        err << error << '\n';
    }
    if (!result.errors.empty()) {
        return 1;
    }
    // A value returned here is the error message; an empty result means that the file was written.
    if (const auto error = WriteFileAtomically(output, result.file)) {
        err << output << ": " << *error << '\n';
        return 1;
    }
    out << output << ": " << result.file.size() << " bytes, " << result.topics << " topics, "
        << result.index_entries << " index entries\n";
    return 0;
}

} // namespace helpc
