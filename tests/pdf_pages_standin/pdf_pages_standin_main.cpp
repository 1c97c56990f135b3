// Stands in for the page reader "pdf-pages" in the tests of its bounds: reads one request, says
// its PDF has one page, then does what ORVANTA_STANDIN names for ever: "swell" takes memory
// without end (as a file that makes poppler grow by gigabytes does), anything else spins.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main()
{
    unsigned char header[9];
    if (std::fread(header, 1, sizeof header, stdin) != sizeof header) {
        return 1;
    }
    const unsigned long size = static_cast<unsigned long>(header[5]) << 24 |
                               static_cast<unsigned long>(header[6]) << 16 |
                               static_cast<unsigned long>(header[7]) << 8 | header[8];
    std::vector<char> pdf(size);
    if (size > 0 && std::fread(pdf.data(), 1, size, stdin) != size) {
        return 1;
    }
    const char count[] = {'N', 0, 0, 0, 1, '1'};
    std::fwrite(count, 1, sizeof count, stdout);
    std::fflush(stdout);

    const char* mode = std::getenv("ORVANTA_STANDIN");
    if (mode && std::strcmp(mode, "swell") == 0) {
        std::vector<char*> kept;
        for (;;) {
            // Touched, so that the memory is really taken.
            char* block = new char[16 << 20];
            std::memset(block, 1, 16 << 20);
            kept.push_back(block);
        }
    }
    for (volatile unsigned long spin = 0;; spin = spin + 1) {
    }
}
