/*
 * Forks one busy-looping child per requested loop, each at nice 19, and kills and reaps each one
 * on destruction.
 */
#include "background_load.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

BackgroundLoad::BackgroundLoad(unsigned loops)
{
    for (unsigned i = 0; i < loops; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The death signal only covers a parent that dies after prctl, so a child that was
            // already reparented exits here instead of spinning.
            if (getppid() == 1) {
                _exit(0);  // the driver is already gone
            }
            setpriority(PRIO_PROCESS, 0, 19);
            volatile unsigned long spin = 0;
            for (;;) {
                spin = spin + 1;
            }
        }
        if (pid > 0) {
            loops_.push_back(pid);
        }
    }
}

BackgroundLoad::~BackgroundLoad()
{
    for (const pid_t pid : loops_) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}
