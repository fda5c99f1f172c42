/*
 * Passes a number and a block of bytes between processes over a local socket and brings a result
 * back. A message is a 12-byte header of three little-endian 32-bit values, followed by the bytes;
 * the answer is one 32-bit value. The receiver works from socket signals and keeps partial data in
 * the socket's "puffer" property until the message is complete. The sender blocks in each step,
 * and each connection carries one message.
 */
#include "platform/CopyData.h"

#include <QDataStream>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QVariant>
#include <cstdlib>
#include <unistd.h>

namespace {
constexpr quint32 kMagic = 0x5A43444D; // "ZCDM"
constexpr quint32 kMaxBytes = 64u * 1024u * 1024u;
} // namespace

CCopyDataEmpfaenger::CCopyDataEmpfaenger(QObject* parent) : QObject(parent) {}

CCopyDataEmpfaenger::~CCopyDataEmpfaenger()
{
    if (m_pServer)
        m_pServer->close();
}

// A second call while listening only replaces the handler; name and environment stay.
bool CCopyDataEmpfaenger::Starte(Handler handler)
{
    m_handler = std::move(handler);
    if (!m_pServer) {
        m_pServer = new QLocalServer(this);
        m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_pServer, &QLocalServer::newConnection, this, &CCopyDataEmpfaenger::NeueVerbindung);
    }
    if (m_pServer->isListening())
        return true;
    static int s_nZaehler = 0;
    // The process id separates processes, and the counter separates several receivers within one.
    const QString name = QStringLiteral("zelvo-copydata-%1-%2").arg(::getpid()).arg(++s_nZaehler);
    // Clears a socket file that an ended process with the same id may have left, which would make
    // listen fail.
    QLocalServer::removeServer(name);
    if (!m_pServer->listen(name))
        return false;
    m_strName = name.toStdString();
    ::setenv("ZELVO_COPYDATA", m_pServer->fullServerName().toLocal8Bit().constData(), 1);
    m_strName = m_pServer->fullServerName().toStdString();
    return true;
}

void CCopyDataEmpfaenger::NeueVerbindung()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket]() {
            // header: magic, dwData, length; then the bytes
            if (pSocket->property("fertig").toBool())
                return;
            QByteArray puffer = pSocket->property("puffer").toByteArray() + pSocket->readAll();
            if (puffer.size() < 12) {
                pSocket->setProperty("puffer", puffer);
                return;
            }
            QDataStream kopf(puffer);
            kopf.setByteOrder(QDataStream::LittleEndian);
            quint32 magic = 0, dwData = 0, laenge = 0;
            kopf >> magic >> dwData >> laenge;
            // The length is checked before 12 is added to it below, so that sum cannot wrap around
            // in 32 bits.
            if (magic != kMagic || laenge > kMaxBytes) {
                pSocket->setProperty("fertig", true);
                pSocket->abort();
                return;
            }
            // With 5 bytes of data the message is complete at 17 bytes; until then the next
            // readyRead continues from the stored part.
            if (quint32(puffer.size()) < 12 + laenge) {
                pSocket->setProperty("puffer", puffer);
                return;
            }
            // Set before the handler runs: if the handler processes events, a further readyRead
            // must not deliver the message again.
            pSocket->setProperty("fertig", true);
            const std::string bytes(puffer.constData() + 12, laenge);
            // The sender may disconnect while the handler processes events, and deleteLater can
            // then remove the socket; the guard notices that before the answer is written.
            QPointer<QLocalSocket> wache(pSocket);
            const long ergebnis = m_handler ? m_handler(dwData, bytes) : 0;
            if (!wache)
                return;
            QByteArray antwort;
            QDataStream a(&antwort, QIODevice::WriteOnly);
            a.setByteOrder(QDataStream::LittleEndian);
            a << qint32(ergebnis);
            pSocket->write(antwort);
            pSocket->flush();
            pSocket->disconnectFromServer();
        });
    }
}

// nTimeoutMs applies to each wait anew: connecting, writing, and each wait for answer bytes. On
// false *pErgebnis is left untouched.
bool SendCopyData(const std::string& name, unsigned long dwData, const std::string& bytes, long* pErgebnis,
                  int nTimeoutMs)
{
    if (name.empty() || bytes.size() > kMaxBytes)
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(name));
    if (!socket.waitForConnected(nTimeoutMs))
        return false;
    QByteArray nachricht;
    QDataStream s(&nachricht, QIODevice::WriteOnly);
    s.setByteOrder(QDataStream::LittleEndian);
    s << kMagic << quint32(dwData) << quint32(bytes.size());
    nachricht.append(bytes.data(), qsizetype(bytes.size()));
    socket.write(nachricht);
    if (!socket.waitForBytesWritten(nTimeoutMs))
        return false;
    while (socket.bytesAvailable() < 4) {
        if (!socket.waitForReadyRead(nTimeoutMs))
            return false;
    }
    QDataStream a(socket.read(4));
    a.setByteOrder(QDataStream::LittleEndian);
    qint32 ergebnis = 0;
    a >> ergebnis;
    if (pErgebnis)
        *pErgebnis = ergebnis;
    socket.disconnectFromServer();
    return true;
}
