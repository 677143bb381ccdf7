/*
 * Spreads a list of plays over forked processes and hands each decoded result to the caller's
 * callback in the parent. The children claim jobs from one atomic index in shared memory, and each
 * sends its results as text lines through its own pipe. The parent polls the pipes, cuts the bytes
 * into lines, then reaps the children. With one worker or fewer, everything runs in the calling
 * process, without fork or pipe.
 */
#include "Workers.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include "BotReport.h"

namespace {
PlayResult playAndWarn(BotPlayer& player, const PlayJob& job) {
    PlayResult r = player.play(job.first, job.second);
    if (!r.decided)
        std::cerr << "berrytrek-bot: level " << r.level << " seed " << r.seed << ": " << r.problem << "\n";
    return r;
}

// Workers take the next play from a shared counter, so none idles while another has a queue.
[[noreturn]] void work(const BotOptions& options, const std::vector<PlayJob>& jobs, std::atomic<size_t>& next,
                       int fd) {
    bool written = true;
    {
        // Its harness removes its profile folder when it goes, which _exit would skip.
        BotPlayer player(options);
        // `written` is tested ahead of fetch_add, so a failed or short write ends the loop without
        // claiming another job. With 3 jobs the counter hands out 0, 1 and 2, and a worker leaves
        // on the first index of 3 or more.
        for (size_t i; written && (i = next.fetch_add(1)) < jobs.size();) {
            std::string line = encodeResult(playAndWarn(player, jobs[i]));
            written = write(fd, line.data(), line.size()) == ssize_t(line.size());
        }
    }
    _exit(written ? 0 : 1);
}
}  // namespace

bool runPlays(const BotOptions& options, const std::vector<PlayJob>& jobs, int workers,
              const std::function<void(const PlayResult&)>& done) {
    if (workers <= 1) {
        BotPlayer player(options);
        for (const PlayJob& job : jobs)
            done(playAndWarn(player, job));
        return true;
    }
    // MAP_SHARED keeps one counter for all forks; in ordinary memory each child would count on its
    // own copy and play the whole list.
    void* shared =
        mmap(nullptr, sizeof(std::atomic<size_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) return false;
    auto* next = new (shared) std::atomic<size_t>(0);
    std::vector<pollfd> pipes;
    std::vector<pid_t> children;
    // A child inherits a copy of unwritten buffered text and could print it a second time.
    std::cout.flush();
    std::cerr.flush();
    for (int w = 0; w < workers; ++w) {
        int fds[2];
        if (pipe(fds) != 0) break;
        pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            break;
        }
        if (pid == 0) {
            close(fds[0]);
            work(options, jobs, *next, fds[1]);
        }
        // The parent must drop its copy of the write end, or read would never report the end of
        // this pipe.
        close(fds[1]);
        children.push_back(pid);
        pipes.push_back({fds[0], POLLIN, 0});
    }
    // Out of processes or pipes: the workers that did start share the plays.
    if (int(children.size()) < workers)
        std::cerr << "berrytrek-bot: only " << children.size() << " of " << workers
                  << " workers could start\n";
    workers = int(children.size());
    if (workers == 0) {
        munmap(shared, sizeof(std::atomic<size_t>));
        return false;
    }
    std::vector<std::string> pending(workers);
    size_t received = 0;
    int open = workers;
    while (open > 0) {
        if (poll(pipes.data(), pipes.size(), -1) < 0) break;
        for (int w = 0; w < workers; ++w) {
            if (pipes[w].fd < 0 || !(pipes[w].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(pipes[w].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(pipes[w].fd);
                // poll skips negative descriptors, so a finished worker keeps its slot and `w`
                // still matches pending[w].
                pipes[w].fd = -1;
                --open;
                continue;
            }
            pending[w].append(buffer, size_t(n));
            // One read may bring several lines or stop inside one: after "ab\ncd" the loop decodes
            // "ab" and keeps "cd" until its newline arrives.
            for (size_t end; (end = pending[w].find('\n')) != std::string::npos;) {
                PlayResult r;
                if (decodeResult(pending[w].substr(0, end), r)) {
                    done(r);
                    ++received;
                }
                pending[w].erase(0, end + 1);
            }
        }
    }
    bool clean = true;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        clean = clean && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    munmap(shared, sizeof(std::atomic<size_t>));
    // A line that does not decode is not counted, so clean exits alone are not enough.
    return clean && received == jobs.size();
}
