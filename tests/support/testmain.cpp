// Test programs run under a QApplication (offscreen), with settings in a private configuration folder and
// the user's data in a private data folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir config(QDir::tempPath() + "/quirelda-config-XXXXXX");
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QTemporaryDir dados(QDir::tempPath() + "/quirelda-dados-XXXXXX");
    qputenv("XDG_DATA_HOME", dados.path().toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
