/*
 * Runs the "convert" subcommand: it reads a file of boards and writes them in the notation given
 * by the output name's ending, ".lin" or ".pbn". The output name is checked before anything is
 * read. All boards are built into one text, which is written in a single call only if at least one
 * board was read. What a board loses in LIN form is reported on stderr, but the board is still
 * written.
 */
#include <cctype>
#include <iostream>

#include "cli/commands.h"
#include "cli/session.h"
#include "core/text.h"
#include "core/text_file.h"
#include "game/board_sections.h"
#include "game/lin.h"
#include "game/pbn_reader.h"

namespace kestrel::cli {

namespace {

// Only the path's characters are lowered, so the ending must be given in lower case: "DEALS.LIN"
// matches ".lin".
bool EndsWith(const std::string& path, const std::string& ending) {
    if (path.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - ending.size() + i])) != ending[i]) return false;
    return true;
}

}  // namespace

void AddConvertCommand(CLI::App& app, Action& action) {
    struct Options {
        std::string in, out;
    };
    auto o = std::make_shared<Options>();
    CLI::App* cmd = app.add_subcommand("convert", "Writes the boards of a file of deals in the other notation (.pbn, .lin)");
    cmd->add_option("in", o->in, "The file of boards read (.pbn or .lin; otherwise told by what it holds)")->required();
    cmd->add_option("out", o->out, "The file written: .pbn or .lin")->required();
    action = [o]() {
        const bool toLin = EndsWith(o->out, ".lin");
        if (!toLin && !EndsWith(o->out, ".pbn"))
            throw CliError{"the file written must end with .pbn or .lin: " + o->out};
        PbnFile file = ReadBoardFile(o->in);
        if (!file.problem.empty()) throw CliError{"cannot read the boards of " + o->in + ": " + file.problem, 1};
        // Each on its one line, whatever the file holds.
        for (const std::string& e : file.errors) std::cerr << "skipped " << EscapeForMessage(e) << "\n";
        // PBN output opens with the header lines, and each board record follows a blank line.
        std::string text = toLin ? "" : "% PBN 2.1\n% EXPORT\n";
        for (std::size_t i = 0; i < file.boards.size(); ++i) {
            const PbnBoard& b = file.boards[i];
            if (toLin) {
                std::string left;
                // LinRecord reports through left whatever the LIN record could not carry.
                text += LinRecord(b, &left);
                if (!left.empty()) std::cerr << EscapeForMessage(b.name + ": " + left) << "\n";
            } else {
                text += "\n" + BoardRecordText(b);
            }
        }
        // This check comes after the loop, so the reader's skipped errors have already been
        // printed.
        if (file.boards.empty()) throw CliError{"no board of " + o->in + " can be written", 1};
        const FileResult r = WriteWholeFile(o->out, text);
        if (!r.ok) throw CliError{"cannot write " + o->out + ": " + r.error, 1};
        std::cout << file.boards.size() << (file.boards.size() == 1 ? " board" : " boards") << " written to "
                  << EscapeForMessage(o->out) << "\n";
        return 0;
    };
}

}  // namespace kestrel::cli
