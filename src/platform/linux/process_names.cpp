/*
 * Derives the names a process goes by from its /proc files. These are the base name of argv[0],
 * the base name of the exe link and, when either of them is a script interpreter, the base name of
 * the script it runs. comm is used only when neither cmdline nor exe could be read. Each name is
 * cut at its first dot, made valid UTF-8, and added once if it is not empty.
 */
#include "platform/process_list.h"

#include <QString>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Programs that run a script named on their command line; python also as python3, python3.11 and so on.
constexpr std::array<std::string_view, 8> Interpreters { "perl", "ruby", "node", "nodejs", "sh", "bash", "dash",
    "zsh" };

// Options after which the next argument is code or a module, not a script file.
constexpr std::array<std::string_view, 3> CodeOptions { "-c", "-e", "-m" };

std::string_view BaseName(std::string_view path)
{
    // Either slash counts: "/usr/bin/python3" gives "python3", and "dir/" gives the empty name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view CutAtDot(std::string_view name)
{
    // "python3.11" gives "python3", "run.py" gives "run", and a name without a dot is kept whole.
    return name.substr(0, name.find('.'));
}

bool IsInterpreter(std::string_view baseName)
{
    // The python prefix catches "python3" and "python3.11"; every other interpreter must match
    // exactly.
    return baseName.starts_with("python")
        || std::find(Interpreters.begin(), Interpreters.end(), baseName) != Interpreters.end();
}

std::vector<std::string_view> SplitArguments(std::string_view cmdline)
{
    std::vector<std::string_view> arguments;
    // Arguments are NUL-separated: "a\0b\0" gives ["a", "b"] with no empty last entry, while
    // "a\0\0b" keeps the empty middle argument.
    while (!cmdline.empty()) {
        const std::size_t end = cmdline.find('\0');
        arguments.push_back(cmdline.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        cmdline.remove_prefix(end + 1);
    }
    return arguments;
}

// The script an interpreter runs: its first argument that is not an option, unless code comes first.
std::string_view ScriptOf(const std::vector<std::string_view>& arguments)
{
    // Starts after argv[0]: "bash -x run.sh" gives "run.sh", while "python3 -u -m http.server"
    // stops at "-m" and gives nothing.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (std::find(CodeOptions.begin(), CodeOptions.end(), argument) != CodeOptions.end()) {
            return {};
        }
        if (!argument.starts_with('-')) {
            return argument;
        }
    }
    return {};
}

std::string ValidUtf8(std::string_view bytes)
{
    // Pure ASCII is copied as is; anything else goes through QString, which replaces invalid UTF-8
    // sequences.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(bytes);
    }
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())).toStdString();
}

void AddName(std::vector<std::string>& names, std::string_view baseName)
{
    const std::string name = ValidUtf8(CutAtDot(baseName));
    // A linear search is enough, since at most three names are added per process.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
        names.push_back(name);
    }
}

std::string_view WithoutDeletedMark(std::string_view link)
{
    constexpr std::string_view Deleted = " (deleted)";
    // Linux appends " (deleted)" to the exe link when the running binary has been removed or
    // replaced.
    if (link.ends_with(Deleted)) {
        link.remove_suffix(Deleted.size());
    }
    return link;
}

} // namespace

std::vector<std::string> ProcessNames(const ProcessFiles& files)
{
    std::vector<std::string> names;
    if (!files.cmdline && !files.exeLink) {
        if (files.comm) {
            std::string_view comm = *files.comm;
            // comm ends with a newline, which would otherwise become part of the name.
            if (comm.ends_with('\n')) {
                comm.remove_suffix(1);
            }
            AddName(names, comm);
        }
        return names;
    }
    std::vector<std::string_view> arguments;
    if (files.cmdline) {
        if (files.cmdline->empty()) {
            return names; // a kernel thread or a zombie: no program
        }
        arguments = SplitArguments(*files.cmdline);
    }
    // argv0 is empty when cmdline could not be read, and AddName skips empty names.
    const std::string_view argv0 = arguments.empty() ? std::string_view() : BaseName(arguments.front());
    const std::string_view exe = files.exeLink ? BaseName(WithoutDeletedMark(*files.exeLink)) : std::string_view();
    AddName(names, argv0);
    AddName(names, exe);
    // For example, cmdline "/usr/bin/python3\0/opt/tool/run.py" with exe "python3.11" gives
    // "python3" once and then "run".
    if (IsInterpreter(argv0) || IsInterpreter(exe)) {
        AddName(names, BaseName(ScriptOf(arguments)));
    }
    return names;
}
