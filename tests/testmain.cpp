#include <QApplication>
#include <clocale>
#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Start-up changes into the program folder, as the program does, and the tests start it in
// temporary folders that are gone when the test ends. Each test begins in the folder the test
// program was started in, so no test depends on which ran before it.
class CArbeitsordner : public ::testing::EmptyTestEventListener
{
public:
    CArbeitsordner()
    {
        std::error_code ec;
        m_ordner = std::filesystem::current_path(ec);
    }
    void OnTestStart(const ::testing::TestInfo&) override
    {
        std::error_code ec;
        if (!m_ordner.empty())
            std::filesystem::current_path(m_ordner, ec);
    }

private:
    std::filesystem::path m_ordner;
};
} // namespace

// Every test program runs with a QApplication (offscreen), as the program does.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CArbeitsordner);
    return RUN_ALL_TESTS();
}
