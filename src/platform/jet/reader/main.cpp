// quirelda-jet: reads a Jet file for the program, in a process of its own (see platform/jet/jetfile.h).
//
//   quirelda-jet <file>            the file's schema
//   quirelda-jet <file> <table>    the rows of one table
//
// Frames go to the standard output; libmdb's warnings to the standard error.

#include "platform/jet/jetfile.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "uso: quirelda-jet <arquivo> [<tabela>]\n");
        return 2;
    }
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    bool ok = true;
    jet::detail::ServeJetFile(QString::fromLocal8Bit(argv[1]),
                              argc == 3 ? QString::fromLocal8Bit(argv[2]) : QString(),
                              [&](const QByteArray& frame) {
                                  ok = ok && std::fwrite(frame.constData(), 1, size_t(frame.size()),
                                                         stdout) == size_t(frame.size());
                              });
    return std::fflush(stdout) == 0 && ok ? 0 : 1;
}
