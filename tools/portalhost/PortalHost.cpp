// vg_portalhost [--timeout=SECONDS] STEP... -- PROGRAM [ARGUMENT...]
//
// Plays a portal's host for a game: makes a local socket in a fresh temporary folder,
// starts the program with "-portalsocket=<path>" added, waits for it to connect, plays the
// steps (see TPortalHostScript.h) and waits for the program to end. Prints every command
// the game sends. Exits with the program's exit code when every step passed, 1 otherwise
// (the program is then stopped). Every wait ends at the timeout (default 60 s).
#include "tools/portalhost/TPortalHostScript.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Parsed command line. The timeout bounds the whole run: main turns it into one deadline that
// connecting, every step and the final wait share.
struct Options {
    int timeoutSeconds = 60;
    std::vector<std::string> steps;
    std::vector<std::string> program;
};

// Splits the arguments at the first "--": what precedes it is the timeout or a step, and what
// follows goes to the program untouched, even another "--". Without a "--" the program stays empty
// and the result is false. A timeout that is no number becomes 0 through atoi and is refused too.
bool ParseOptions(int argc, char** argv, Options& options)
{
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strncmp(argv[i], "--timeout=", 10) == 0) {
            options.timeoutSeconds = std::atoi(argv[i] + 10);
        } else {
            options.steps.push_back(argv[i]);
        }
    }
    for (++i; i < argc; ++i) {
        options.program.push_back(argv[i]);
    }
    return !options.program.empty() && options.timeoutSeconds > 0;
}

// Milliseconds left until the deadline, at least 0.
int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A negative timeout would make poll wait without end, so a deadline already past has to
    // become 0.
    return left > 0 ? int(left) : 0;
}

// True also when the peer has hung up, since poll reports that as an event; the recv that follows
// then returns 0. False on a timeout or when poll fails.
bool WaitReadable(int fd, Clock::time_point deadline)
{
    pollfd entry = {fd, POLLIN, 0};
    return poll(&entry, 1, MillisecondsLeft(deadline)) == 1;
}

// The game's next command: 8-byte pieces up to the one holding the NUL.
bool ReadCommand(int connection, Clock::time_point deadline, std::string& command)
{
    command.clear();
    while (WaitReadable(connection, deadline)) {
        // Larger than a piece, so that a packet of 12 bytes shows up as 12 and is refused instead
        // of being cut to 8 unnoticed.
        unsigned char piece[16];
        const ssize_t received = recv(connection, piece, sizeof(piece), 0);
        if (received == 0) {
            return false; // the game closed its end
        }
        if (received != 8) {
            std::fprintf(stderr, "portalhost: a piece of %d bytes\n", int(received));
            return false;
        }
        // Bytes after the NUL are ignored. A command of exactly 8 characters fills its first piece
        // and ends only with a second one that starts with the NUL.
        for (int i = 0; i < 8; ++i) {
            if (piece[i] == 0) {
                return true;
            }
            command += char(piece[i]);
        }
    }
    std::fprintf(stderr, "portalhost: no command in time (so far '%s')\n", command.c_str());
    return false;
}

// Plays one step. A send step puts all its bytes in a single packet and reads nothing; the other
// kinds consume one whole command, whether or not it matches.
bool PlayStep(int connection, const TPortalHostStep& step, Clock::time_point deadline)
{
    if (step.kind == TPortalHostStep::kSend) {
        // Without MSG_NOSIGNAL, sending to a game that has closed its end would kill this process
        // with SIGPIPE before it could clean up.
        const ssize_t sent = send(connection, step.bytes.data(), step.bytes.size(), MSG_NOSIGNAL);
        std::printf("host: sent %zu bytes\n", step.bytes.size());
        return sent == ssize_t(step.bytes.size());
    }
    std::string command;
    if (!ReadCommand(connection, deadline, command)) {
        return false;
    }
    std::printf("game: %s\n", command.c_str());
    // A command shorter than the prefix does not match: "LEV" compared with "LEVEL" gives a
    // non-zero result.
    const bool matches = step.kind == TPortalHostStep::kExpect
        ? command == step.text
        : command.compare(0, step.text.size(), step.text) == 0;
    if (!matches) {
        std::fprintf(stderr, "portalhost: expected '%s'\n", step.text.c_str());
    }
    return matches;
}

// Forks and runs the program with the socket option as its last argument. Returns the child's pid,
// or -1 when fork fails. execv does not search PATH, so the program must be given as a path.
pid_t StartProgram(const std::vector<std::string>& program, const std::string& socketPath)
{
    std::vector<std::string> arguments = program;
    arguments.push_back("-portalsocket=" + socketPath);
    std::vector<char*> argv;
    // The pointers refer to the strings' own buffers, so they are taken only after the last
    // argument has been added.
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execv(argv[0], argv.data());
        std::perror("portalhost: execv");
        // _exit leaves the stdio buffers copied from the parent unflushed and runs none of its
        // exit handlers.
        _exit(127);
    }
    return child;
}

// The program's exit code, or -1 when it did not end in time (it is then stopped).
int WaitForProgram(pid_t child, int connection, Clock::time_point deadline)
{
    // A pidfd becomes readable when the process ends, so one poll can watch for both the exit and
    // further commands.
    const int pidfd = int(syscall(SYS_pidfd_open, child, 0));
    while (pidfd >= 0) {
        pollfd entries[2] = {{pidfd, POLLIN, 0}, {connection, POLLIN, 0}};
        const int ready = poll(entries, connection >= 0 ? 2 : 1, MillisecondsLeft(deadline));
        if (ready <= 0) {
            break;
        }
        if (entries[0].revents != 0) {
            break;
        }
        std::string command;
        if (!ReadCommand(connection, deadline, command)) {
            // Only dropped from the poll here, as a closed connection would stay readable and spin
            // the loop; main still closes the descriptor.
            connection = -1; // the game closed its end
        } else {
            std::printf("game (after the steps): %s\n", command.c_str());
        }
    }
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
        if (pidfd >= 0) {
            close(pidfd);
        }
        // A death by signal is mapped as shells do it: SIGTERM, 15, gives 143.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::fprintf(stderr, "portalhost: the program did not end in time\n");
    kill(child, SIGKILL);
    // Blocks without a deadline, since SIGKILL cannot be caught, and reaps the child.
    waitpid(child, &status, 0);
    if (pidfd >= 0) {
        close(pidfd);
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: vg_portalhost [--timeout=SECONDS] STEP... -- PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    // The steps are parsed before anything is created or started, so a malformed one leaves
    // nothing to clean up.
    TPortalHostScript script;
    std::string error;
    if (!script.Parse(options.steps, error)) {
        std::fprintf(stderr, "portalhost: %s\n", error.c_str());
        return 2;
    }

    // mkdtemp replaces the X's in place, hence a writable array.
    char folder[] = "/tmp/vgportal.XXXXXX";
    if (mkdtemp(folder) == nullptr) {
        std::perror("portalhost: mkdtemp");
        return 1;
    }
    const std::string socketPath = std::string(folder) + "/host.sock";
    // SOCK_SEQPACKET keeps packet boundaries, which ReadCommand relies on to get one piece per
    // recv. SOCK_CLOEXEC keeps the listener out of the started program.
    const int listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    // The socket must be listening before the program starts, or an early connect would be
    // refused.
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || listen(listener, 1) != 0) {
        std::perror("portalhost: socket");
        rmdir(folder);
        return 1;
    }

    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(options.timeoutSeconds);
    const pid_t child = StartProgram(options.program, socketPath);
    bool passed = child > 0 && WaitReadable(listener, deadline);
    const int connection = passed ? accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
    passed = passed && connection >= 0;
    if (!passed) {
        std::fprintf(stderr, "portalhost: the program did not connect\n");
    }
    for (const TPortalHostStep& step : script.GetSteps()) {
        if (!passed) {
            break;
        }
        passed = PlayStep(connection, step, deadline);
        // Shows progress at once even when stdout is a pipe, where output is otherwise held back
        // in a buffer.
        std::fflush(stdout);
    }
    int exitCode = 1;
    if (child > 0) {
        if (!passed) {
            // Asks the program to end first; WaitForProgram resorts to SIGKILL if it is still
            // running at the deadline.
            kill(child, SIGTERM);
        }
        const int programCode = WaitForProgram(child, passed ? connection : -1, deadline);
        // A failed step gives 1 even if the program itself ended with 0; after passed steps a
        // program code of 3 is returned as 3.
        exitCode = passed && programCode >= 0 ? programCode : 1;
    }
    if (connection >= 0) {
        close(connection);
    }
    close(listener);
    // rmdir removes only an empty folder, so the socket file has to go first.
    unlink(socketPath.c_str());
    rmdir(folder);
    std::printf("portalhost: %s (exit code %d)\n", exitCode == 0 ? "passed" : "failed", exitCode);
    return exitCode;
}
