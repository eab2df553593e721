#pragma once
// Failures of the host services (files, settings): a number as the program's code numbers file errors
// and a Portuguese description for the message boxes.

#include <QString>

#include <stdexcept>

namespace shell {

namespace fileerr {
constexpr int FileNotFound = 53;     // "Arquivo não encontrado"
constexpr int FileInUse = 55;        // "Arquivo em uso"
constexpr int FileExists = 58;       // "Arquivo já existe"
constexpr int DiskFull = 61;         // "Disco cheio"
constexpr int PermissionDenied = 70; // "Permissão negada"
constexpr int AccessError = 75;      // "Erro de acesso ao caminho/arquivo"
constexpr int PathNotFound = 76;     // "Caminho não encontrado"
} // namespace fileerr

class ShellError : public std::runtime_error {
public:
    // The description is the number's text, followed by ": " and the path when one is given.
    explicit ShellError(int number, const QString& path = {});
    int Number() const { return number_; }
    const QString& Description() const { return description_; }

private:
    int number_;
    QString description_;
};

// The Portuguese text of a file error number.
QString FileErrorText(int number);

} // namespace shell
