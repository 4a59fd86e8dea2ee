#include "app/OutputPaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace lumo::player {
namespace {

namespace fs = std::filesystem;

std::string FolderOf(const std::string& file) {
    const fs::path folder = fs::path(file).parent_path();
    return folder.empty() ? "." : folder.string();
}

// What keeps the run from creating files in `folder`; empty when nothing does.
std::string FolderProblem(const std::string& folder) {
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return "no folder " + folder + ": " + std::strerror(errno);
    if (!S_ISDIR(status.st_mode)) return folder + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "cannot write into " + folder + ": " + std::strerror(errno);
    return {};
}

// A file the run replaces: a link or a regular file, or nothing yet, in a folder it may write.
std::string FileProblem(const std::string& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return file + " exists and is not a regular file";
    return FolderProblem(FolderOf(file));
}

// A folder of files to replace: none of them may be anything else. Only the names that `takes`
// accepts are looked at.
std::string FilesProblem(const std::string& folder, bool (*takes)(const fs::path& name)) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!takes(entry.path().filename()) || entry.is_symlink(error) ||
            entry.is_directory(error) || entry.is_regular_file(error))
            continue;
        return entry.path().string() + " exists and is not a regular file";
    }
    return {};
}

bool IsReportFile(const fs::path& name) {
    return name == "index.html" || name.extension() == ".png";
}

// The report folder is made when missing, with the folders above it: the nearest that exists
// must take it. Its page and pictures, where they exist already, must be files to replace.
std::string ReportProblem(const std::string& folder) {
    fs::path existing = fs::path(folder);
    std::error_code error;
    while (!fs::exists(fs::symlink_status(existing, error)))
        existing = existing.has_parent_path() ? existing.parent_path() : fs::path(".");
    if (existing != fs::path(folder)) return FolderProblem(existing.string());
    if (const std::string problem = FolderProblem(folder); !problem.empty()) return problem;
    return FilesProblem(folder, IsReportFile);
}

}  // namespace

std::string OutputPathProblem(const PlayerOptions& options, const std::string& dataDirectory) {
    if (std::string problem = FilesProblem(dataDirectory, [](const fs::path&) { return true; });
        !problem.empty())
        return "data directory " + dataDirectory + ": " + problem;
    const struct {
        const char* option;
        const std::string& path;
        std::string (*problem)(const std::string&);
    } outputs[] = {
        {"--results", options.resultsPath, FileProblem},
        {"--screenshot", options.screenshotPath, FileProblem},
        {"--save-cubemap", options.saveCubemapPath, FileProblem},
        {"--report", options.reportDir, ReportProblem},
    };
    for (const auto& output : outputs) {
        if (output.path.empty()) continue;
        if (const std::string problem = output.problem(output.path); !problem.empty())
            return std::string(output.option) + " " + output.path + ": " + problem;
    }
    return {};
}

std::vector<std::string> OutputFolders(const PlayerOptions& options,
                                       const std::string& dataDirectory) {
    std::vector<std::string> folders{dataDirectory};
    if (!options.resultsPath.empty()) folders.push_back(FolderOf(options.resultsPath));
    if (!options.screenshotPath.empty()) folders.push_back(FolderOf(options.screenshotPath));
    if (!options.saveCubemapPath.empty()) folders.push_back(FolderOf(options.saveCubemapPath));
    if (!options.reportDir.empty()) folders.push_back(options.reportDir);
    return folders;
}

}  // namespace lumo::player
