#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class MemoryPreferenceStore;

// A fresh world per test: HOME and the documents folder in a temporary folder, an in-memory
// preference store, the system clock, and a closed database owner. Its tear-down first waits
// for the work a test left running off the window's thread (support/background_work.h).
class TestEnvironment : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString homeDir() const { return m_home->path(); }
    // Moves HOME and the documents folder to a fresh folder, as on another machine or user,
    // and closes the database owner. The earlier folder stays until the test ends.
    void moveToAnotherHome();
    QString documentsDir() const;
    MemoryPreferenceStore& preferences() { return *m_preferences; }

private:
    void pointAtHome();

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QTemporaryDir> m_earlierHome;
    QByteArray m_oldHome;
    MemoryPreferenceStore* m_preferences = nullptr;
};
