/*
 * Builds the command-line parser and lets each Add*Command register one subcommand and fill its
 * Action. It then parses, runs the one action chosen, and turns any error into a message and an
 * exit status.
 */
#include <iostream>

#include "cli/commands.h"
#include "cli/session.h"
#include "core/errors.h"
#include "core/text.h"

namespace kestrel::cli {

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CLI::App app{"Kestrel: the computer's view of a bridge deal"};
    // Exactly one subcommand must be given, so after a successful parse the name lookup below
    // always has one to read.
    app.require_subcommand(1);
    // Each Add function fills its Action, and the Action is only called after parsing has stored
    // the options.
    Action play, selfplay, decide, golden, evaluate, score, rubber, library, analyse, review, convert;
    AddPlayCommand(app, play);
    AddSelfplayCommand(app, selfplay);
    AddDecideCommand(app, decide);
    AddGoldenCommand(app, golden);
    AddEvaluateCommand(app, evaluate);
    AddScoreCommand(app, score);
    AddRubberCommand(app, rubber);
    AddLibraryCommand(app, library);
    AddAnalyseCommand(app, analyse);
    AddReviewCommand(app, review);
    AddConvertCommand(app, convert);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        err << "kestrel-cli: " << EscapeForMessage(e.what()) << "\n";
        return 2;
    }
    try {
        std::string name = app.get_subcommands().front()->get_name();
        if (name == "play") return play();
        if (name == "selfplay") return selfplay();
        if (name == "decide") return decide();
        if (name == "golden") return golden();
        if (name == "evaluate") return evaluate();
        if (name == "score") return score();
        if (name == "rubber") return rubber();
        if (name == "library") return library();
        if (name == "analyse") return analyse();
        if (name == "review") return review();
        if (name == "convert") return convert();
        // A subcommand whose name matches none of these exits with status 2.
        return 2;
    } catch (const CliError& e) {
        // Messages repeat what was given; escaped, each stays on its one line.
        err << "kestrel-cli: " << EscapeForMessage(e.message) << "\n";
        // A CliError carries its own status; a FatalErrorException always gives 3, and its text is
        // printed unescaped.
        return e.status;
    } catch (const FatalErrorException& e) {
        err << "kestrel-cli: " << e.what() << "\n";
        return 3;
    }
}

}  // namespace kestrel::cli
