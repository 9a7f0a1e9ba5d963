/*
 * Shows a real message box through QtMessages for each set of buttons and checks the answer it
 * returns. A zero timer queued before the blocking call runs once the box's modal loop has
 * started; it finds the box as the active modal widget, checks its text and presses the row's
 * button or Escape. The rows also fix what Escape answers for each set.
 */
#include "TestSupport.h"

#include "common/QtMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

using namespace hb;

// The enums must be registered as metatypes to serve as QTest columns and be read back with
// QFETCH.
Q_DECLARE_METATYPE(hb::Messages::Buttons)
Q_DECLARE_METATYPE(hb::Messages::Answer)

// The real message service: a real message box is shown and one of its buttons pressed (or
// Escape), and the answer must be the button's.
class MessagesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answers_data()
    {
        using B = Messages::Buttons;
        using A = Messages::Answer;
        QTest::addColumn<B>("buttons");
        QTest::addColumn<int>("press"); // a QMessageBox::StandardButton, or 0 for Escape
        QTest::addColumn<A>("answer");
        QTest::newRow("OK") << B::Ok << int(QMessageBox::Ok) << A::Ok;
        QTest::newRow("OK of OK/Cancel") << B::OkCancel << int(QMessageBox::Ok) << A::Ok;
        QTest::newRow("Cancel of OK/Cancel")
            << B::OkCancel << int(QMessageBox::Cancel) << A::Cancel;
        // Escape on an OK/Cancel box answers Cancel.
        QTest::newRow("Escape of OK/Cancel") << B::OkCancel << 0 << A::Cancel;
        QTest::newRow("Yes") << B::YesNo << int(QMessageBox::Yes) << A::Yes;
        QTest::newRow("No") << B::YesNo << int(QMessageBox::No) << A::No;
        // Escape on a Yes/No box answers No.
        QTest::newRow("Escape of Yes/No") << B::YesNo << 0 << A::No;
        QTest::newRow("OK of OK/Ignore") << B::OkIgnore << int(QMessageBox::Ok) << A::Ok;
        QTest::newRow("Ignore") << B::OkIgnore << int(QMessageBox::Ignore) << A::Ignore;
    }
    void answers()
    {
        QFETCH(Messages::Buttons, buttons);
        QFETCH(int, press);
        QFETCH(Messages::Answer, answer);
        bool pressed = false;
        // The timer is queued before show blocks, so it fires inside the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // The CR LF passed to show arrives in the box as a single line feed.
            QCOMPARE(box->text(), QString("first line\nsecond line"));
            if (press == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(QMessageBox::StandardButton(press))->click();
            pressed = true;
        });
        QtMessages messages;
        const Messages::Answer got =
            messages.show(Messages::Kind::Warning, "first line\r\nsecond line", buttons, {});
        // pressed proves the timer ran while the box was open rather than after it closed.
        QVERIFY(pressed);
        QCOMPARE(got, answer);
    }
};

HB_TEST_MAIN(MessagesTest)
#include "tst_messages.moc"
