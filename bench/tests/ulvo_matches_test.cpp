// ulvo_matches run as a program: what it says when its transcripts cannot be written.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

// posix_spawn takes the environment explicitly, so the tool gets the test's own environment.
extern char **environ;

namespace {

// exitCode stays -1 when the tool could not be spawned or waited for, or did not exit normally;
// errors holds everything it wrote to standard error.
struct ToolRun
{
    int exitCode = -1;
    std::string errors;
};

// Runs the tool with `arguments` and its standard output going to the file `output`.
ToolRun RunTool(const std::vector<std::string> &arguments, const char *output)
{
    ToolRun run;
    // Standard error goes to an anonymous temporary file that is read back after the child exits.
    FILE *errors = std::tmpfile();
    if (!errors)
        return run;
    std::vector<char *> argv{const_cast<char *>(ULVO_MATCHES)};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // O_WRONLY without O_CREAT means `output` must already exist, as /dev/null and /dev/full do.
    posix_spawn_file_actions_addopen(&actions, 1, output, O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fileno(errors), 2);
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, ULVO_MATCHES, &actions, nullptr, argv.data(), environ) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.exitCode = WEXITSTATUS(status);
    posix_spawn_file_actions_destroy(&actions);
    // The child wrote through the same open file, so the offset is at the end and must go back to
    // the start.
    std::rewind(errors);
    for (int c; (c = std::fgetc(errors)) != EOF;)
        run.errors += static_cast<char>(c);
    std::fclose(errors);
    return run;
}

TEST(UlvoMatches, SaysWhyItCannotWriteItsTranscripts)
{
    struct Case
    {
        std::vector<std::string> arguments;
        const char *output;
        std::string expected;
    };
    // Every write to /dev/full fails with ENOSPC, so the expected text is the platform's own
    // wording for that error.
    const std::string full = std::strerror(ENOSPC);
    const Case cases[] = {
        {{"--out", "/dev/full"}, "/dev/null", "ulvo_matches: cannot write /dev/full: " + full},
        {{}, "/dev/full", "ulvo_matches: cannot write standard output: " + full},
        {{"--out", "/nonexistent/matches.jsonl"},
         "/dev/null",
         "ulvo_matches: cannot write /nonexistent/matches.jsonl: " + std::string(std::strerror(ENOENT))},
    };
    for (const Case &c : cases) {
        // Every case plays two matches; the case's own arguments come after the count.
        std::vector<std::string> arguments{"--matches", "2"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ToolRun run = RunTool(arguments, c.output);
        // Exit status 1 is what CannotWrite gives; 2 would mean the arguments were rejected.
        EXPECT_EQ(run.exitCode, 1) << c.expected;
        EXPECT_NE(run.errors.find(c.expected), std::string::npos) << run.errors;
    }
}

} // namespace
