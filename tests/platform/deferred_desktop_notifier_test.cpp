#include "platform/deferred_desktop_notifier.h"
#include "support/fake_desktop_notifier.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

// The real notifier is made at the first notification only; ids, closing and clicks are its own.
TEST(DeferredDesktopNotifier, MakesTheNotifierAtTheFirstNotificationAndPassesEverythingOn)
{
    int made = 0;
    FakeDesktopNotifier* fake = nullptr;
    DeferredDesktopNotifier notifier([&] {
        ++made;
        auto real = std::make_unique<FakeDesktopNotifier>();
        fake = real.get();
        return std::unique_ptr<DesktopNotifier>(std::move(real));
    });
    notifier.CloseNotification(1); // nothing is open yet, so nothing is made to close it
    EXPECT_EQ(made, 0);
    EXPECT_FALSE(notifier.Made());

    const quint64 first = notifier.Notify(QStringLiteral("Tea"), QStringLiteral("07:00"));
    const quint64 second = notifier.Notify(QStringLiteral("Bus"), QStringLiteral("08:00"));
    EXPECT_EQ(made, 1);
    ASSERT_NE(fake, nullptr);
    EXPECT_EQ(fake->open.at(first), QStringLiteral("Tea|07:00"));
    EXPECT_NE(first, second);

    QSignalSpy activated(&notifier, &DesktopNotifier::Activated);
    fake->Click(second);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.at(0).at(0).toULongLong(), second);

    notifier.CloseNotification(first);
    EXPECT_EQ(fake->open.count(first), 0u);
    EXPECT_EQ(fake->open.count(second), 1u);
}
