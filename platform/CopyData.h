#pragma once
// Replacement of the WM_COPYDATA message between the program and the separate programs
// of the suite: the main window listens on a local socket, whose name every started
// program finds in the environment variable ZELVO_COPYDATA. A message is a number
// (dwData) and bytes; the sender waits for the receiver's result, like a sent message.
#include <QObject>

#include <functional>
#include <string>

class QLocalServer;

class CCopyDataEmpfaenger : public QObject
{
    Q_OBJECT
public:
    // Handler on the UI thread: (dwData, bytes) -> result returned to the sender.
    using Handler = std::function<long(unsigned long, const std::string&)>;

    explicit CCopyDataEmpfaenger(QObject* parent = nullptr);
    ~CCopyDataEmpfaenger() override;
    // Starts listening under a name unique to this process and puts the name into the
    // environment (ZELVO_COPYDATA) so that programs started afterwards inherit it.
    bool Starte(Handler handler);
    std::string Name() const { return m_strName; }

private:
    void NeueVerbindung();
    QLocalServer* m_pServer = nullptr;
    Handler m_handler;
    std::string m_strName;
};

// Sends a message to the receiver of that name and waits for its result (at most
// nTimeoutMs). False when no receiver answers.
bool SendCopyData(const std::string& name, unsigned long dwData, const std::string& bytes, long* pErgebnis = nullptr,
                  int nTimeoutMs = 5000);
