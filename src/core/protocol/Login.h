#pragma once

#include <QString>
#include <QStringList>

namespace tovek {

struct Session;
class Ui;
class ConnectUi;

// A server error marker found in an answer: code 0 and an empty message when none.
struct ServerError {
    int code = 0;
    QString message;
};

// The first error marker of the fixed table found in response (ASCII case ignored).
ServerError FindServerError(const QString &response);

// Shows the marker's message; with no marker writes "연결성공(" + UserID + ")" into status
// panel 2. Returns the code; callers stop on non-zero.
int CheckServerError(const Session &session, ConnectUi &ui, const QString &response);
// For callers without the main window's display: the message only.
int CheckServerError(Ui &ui, const QString &response);

// The login command (USER_CHECK) with its trimmed answer. An empty answer means the request
// itself failed (no connection, time-out, error status): the transfer error box is shown and
// that is no login, whatever grade it would read as.
struct LoginAnswer {
    bool transportFailed = false;
    int code = 0;  // CheckServerError's code; 0 with a usable answer
    int grade = 0; // the answer as a decimal number, 0 when it is none
    QString answer;
};
LoginAnswer SendLoginCommand(Session &session, ConnectUi &ui);

// Asks for the quota and shows it in status panel 3; nothing changes on an error marker.
void RefreshUserSpace(Session &session, ConnectUi &ui);
// The quota text of a quota answer (limit line, used line): "used/limit" or "used/무제한".
QString UserSpaceText(const QString &answer);

// Takes the three storage lines (used, limit, per-file limit) off the front of a list
// answer, stores them and shows them in lblServerSize and status panel 1.
void ReadStorageLines(Session &session, ConnectUi &ui, QStringList &lines);

// "used/limit" text of the quota displays; limit above 0 or "무제한".
QString QuotaText(qint64 used, qint64 limit);

} // namespace tovek
