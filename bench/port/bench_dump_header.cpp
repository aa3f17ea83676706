// Reading and checking a dump header, as --identify and every start do.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "port/dump_header.h"

namespace {

// Writes only the 64 header bytes, then lets ftruncate extend the file with zeros to 0x1000000
// bytes (16 MiB). mkstemp fills in the X's of path in place, so the returned name is the real one;
// the caller must unlink it. A failed mkstemp also ends in abort, as write then fails on
// descriptor -1.
std::string make_dump_file() {
    char path[] = "/tmp/cvbench.XXXXXX";
    const int fd = mkstemp(path);
    std::vector<unsigned char> header(64, 0);
    header[0] = 0x80; header[1] = 0x37; header[2] = 0x12; header[3] = 0x40;
    header[0x3C] = 'Q'; header[0x3D] = 'K'; header[0x3E] = 'E';
    if (write(fd, header.data(), header.size()) != 64 || ftruncate(fd, 0x1000000) != 0) abort();
    close(fd);
    return path;
}

// The dump is made once, before the timed loop, so its creation isn't counted.
void BM_ReadAndVerifyHeader(benchmark::State& state) {
    const std::string path = make_dump_file();
    cv::RomInfo info;
    std::string reason;
    std::vector<std::string> mismatches;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cv::read_rom_header(path, info, reason));
        benchmark::DoNotOptimize(cv::verify_pinned_target(info, mismatches));
    }
    unlink(path.c_str());
}
BENCHMARK(BM_ReadAndVerifyHeader);

}  // namespace
