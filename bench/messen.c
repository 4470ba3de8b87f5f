/* Whole-process timings for bench/run.sh: runs a command (and optionally a second one, in
 * turn) several times after one warm-up and prints the medians of wall time and peak
 * resident memory, and with a second command the median of the per-pair ratios A/B, which
 * holds even when the machine's speed drifts during the measurement.
 *
 *     messen [-r PATH] RUNS A [ARG...] [-- B [ARG...]]
 *
 * With -r, PATH is removed before every run, untimed: a renderer whose own earlier output is
 * there checks that file before it replaces it, so a run into a clean folder needs it gone.
 *
 * Prints one line: "A_wall_s A_peak_mib" or "A_wall_s A_peak_mib B_wall_s B_peak_mib ratio".
 * A command that fails is an error (exit status 1): a timing of a failure means nothing. */
#define _GNU_SOURCE
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

struct lauf {
    double wall;
    double peak_mib;
};

static const char* weg = NULL;

static int lauf(char** argv, FILE* ausgabe, struct lauf* l) {
    if (weg != NULL && unlink(weg) != 0 && errno != ENOENT) {
        perror(weg);
        return -1;
    }
    struct timespec start, ende;
    clock_gettime(CLOCK_MONOTONIC, &start);
    const pid_t kind = fork();
    if (kind < 0) {
        return -1;
    }
    if (kind == 0) {
        dup2(fileno(ausgabe), STDOUT_FILENO);
        dup2(fileno(ausgabe), STDERR_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    int status = 0;
    struct rusage nutzung;
    if (wait4(kind, &status, 0, &nutzung) != kind) {
        return -1;
    }
    clock_gettime(CLOCK_MONOTONIC, &ende);
    l->wall = (double)(ende.tv_sec - start.tv_sec) + (double)(ende.tv_nsec - start.tv_nsec) / 1e9;
    l->peak_mib = (double)nutzung.ru_maxrss / 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "messen: %s failed (status %d)\n", argv[0], status);
        return -1;
    }
    return 0;
}

static int vergleiche(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return (x > y) - (x < y);
}

static double median(double* werte, int n) {
    qsort(werte, (size_t)n, sizeof *werte, vergleiche);
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2.0;
}

int main(int argc, char** argv) {
    if (argc > 2 && strcmp(argv[1], "-r") == 0) {
        weg = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 3 || atoi(argv[1]) < 1) {
        fputs("usage: messen [-r PATH] RUNS A [ARG...] [-- B [ARG...]]\n", stderr);
        return 2;
    }
    const int n = atoi(argv[1]);
    char** a = argv + 2;
    char** b = NULL;
    for (int i = 2; i < argc; ++i) {
        if (strcmp(argv[i], "--") == 0) {
            argv[i] = NULL;
            b = i + 1 < argc ? argv + i + 1 : NULL;
            break;
        }
    }
    FILE* ausgabe = tmpfile();
    double* werte = calloc((size_t)n * 5, sizeof *werte);
    if (ausgabe == NULL || werte == NULL) {
        return 1;
    }
    double *wa = werte, *pa = werte + n, *wb = werte + 2 * n, *pb = werte + 3 * n,
           *q = werte + 4 * n;
    struct lauf la, lb;
    /* One warm-up each: the first run pays for a cold page cache. */
    if (lauf(a, ausgabe, &la) != 0 || (b != NULL && lauf(b, ausgabe, &lb) != 0)) {
        return 1;
    }
    for (int i = 0; i < n; ++i) {
        if (lauf(a, ausgabe, &la) != 0 || (b != NULL && lauf(b, ausgabe, &lb) != 0)) {
            return 1;
        }
        wa[i] = la.wall;
        pa[i] = la.peak_mib;
        if (b != NULL) {
            wb[i] = lb.wall;
            pb[i] = lb.peak_mib;
            q[i] = la.wall / lb.wall;
        }
    }
    if (b == NULL) {
        printf("%.4f %.1f\n", median(wa, n), median(pa, n));
    } else {
        printf("%.4f %.1f %.4f %.1f %.2f\n", median(wa, n), median(pa, n), median(wb, n),
               median(pb, n), median(q, n));
    }
    free(werte);
    fclose(ausgabe);
    return 0;
}
