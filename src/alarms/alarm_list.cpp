#include "alarms/alarm_list.h"

#include "alarms/alarm_sound.h"
#include "alarms/alarm_texts.h"
#include "config/config_error.h"
#include "platform/clock.h"
#include "platform/desktop_notifier.h"

#include <algorithm>

namespace {

// A record answered within this long is not rung again for the same moment (a repeated hour lasts one).
constexpr std::uint32_t RangMemoryMs = 3 * 3600 * 1000;

} // namespace

struct TAlarmList::TAlarmShown
{
    TXMLAlarmInfoType alarmNode; // the record itself: entries are matched by identity
    TWallMs moment = 0; // the moment it rings for
    double timeAtStart = 0; // Time and Kind when it began to ring: an edit since then keeps its outcome away
    int kindAtStart = 0; // as stored, so that any change of the value counts as an edit
    QStringList sounds; // its own file, then the fallbacks
    int soundIndex = 0; // the first of sounds not known to fail
    std::uint64_t lastStart = 0; // when its sound last started, by the list's sequence
    quint64 notification = 0;
    std::unique_ptr<TAlarmWindow> window;
};

TAlarmList::TAlarmList(TAlarmListServices services, QObject* parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    m_display.setInterval(static_cast<int>(DisplayIntervalMs));
    connect(&m_display, &QTimer::timeout, this, &TAlarmList::UpdateRingingDisplay);
    if (m_services.notifier != nullptr) {
        connect(m_services.notifier, &DesktopNotifier::Activated, this, &TAlarmList::OnNotificationActivated);
    }
}

TAlarmList::~TAlarmList() = default;

bool TAlarmList::IsRinging(const TXMLAlarmInfoType& alarm) const
{
    return std::any_of(
        m_entries.begin(), m_entries.end(), [&alarm](const auto& entry) { return entry->alarmNode == alarm; });
}

void TAlarmList::ShowAlarm(const TXMLAlarmInfoType& alarm, TWallMs moment)
{
    if (IsRinging(alarm) || RangFor(alarm, moment)) {
        return;
    }
    auto entry = std::make_unique<TAlarmShown>();
    entry->alarmNode = alarm;
    entry->moment = moment;
    try {
        entry->timeAtStart = alarm.Time();
        entry->kindAtStart = alarm.Occurence().Kind();
    } catch (const EConfigError&) {
        return; // the check found it due, so it was readable a moment ago; nothing to ring for
    }
    m_rang.push_back({ alarm, moment, m_services.clock.TickCount() });
    entry->sounds = QStringList { alarm.Sound(), m_services.shippedSound, ResourceSound };
    entry->sounds.removeAll(QString());
    const TXMLAlarmInfoType record = alarm;
    entry->window = m_services.windows.Create([this, record](bool snoozed) {
        if (snoozed) {
            SnoozeAlarm(record);
        } else {
            StopAlarm(record);
        }
    });
    TAlarmShown& ringing = *entry;
    m_entries.push_back(std::move(entry));

    const QString title = alarm.Title();
    ringing.window->ShowRinging(title, TimeText());
    if (m_services.showStatusText) {
        m_services.showStatusText(QStringLiteral("Alarm activated..."));
    }
    if (m_services.notifier != nullptr) {
        ringing.notification = m_services.notifier->Notify(QStringLiteral("Alarm"), title);
    }
    UpdateRingingDisplay();
    if (!m_display.isActive()) {
        m_display.start();
    }
}

void TAlarmList::SnoozeAlarm(const TXMLAlarmInfoType& alarm)
{
    FinishAlarm(alarm, false);
}

void TAlarmList::StopAlarm(const TXMLAlarmInfoType& alarm)
{
    FinishAlarm(alarm, true);
}

void TAlarmList::StopAll()
{
    while (!m_entries.empty()) {
        StopAlarm(m_entries.back()->alarmNode);
    }
}

void TAlarmList::FinishAlarm(const TXMLAlarmInfoType& alarm, bool stopped)
{
    const auto found = std::find_if(
        m_entries.begin(), m_entries.end(), [&alarm](const auto& entry) { return entry->alarmNode == alarm; });
    if (found == m_entries.end()) {
        return;
    }
    const std::unique_ptr<TAlarmShown> entry = std::move(*found);
    m_entries.erase(found);
    if (m_entries.empty()) {
        m_display.stop();
    }
    if (m_services.notifier != nullptr && entry->notification != 0) {
        m_services.notifier->CloseNotification(entry->notification);
    }

    bool edited = true;
    try {
        edited = alarm.Time() != entry->timeAtStart || alarm.Occurence().Kind() != entry->kindAtStart;
    } catch (const EConfigError&) { }
    if (!edited) {
        if (!stopped) {
            Snooze(*entry, m_services.clock.LocalNow());
        } else if (AlarmKindOf(entry->kindAtStart) == TAlarmKind::Once) {
            m_services.alarms().Remove(alarm);
        }
    }
    if (m_services.refreshAlarmList) {
        m_services.refreshAlarmList();
    }
}

void TAlarmList::Snooze(const TAlarmShown& entry, double now) const
{
    const TWallMs nowMs = WallMsOf(now);
    const auto later = [nowMs](TWallMs from) {
        const TWallMs next = from + SnoozeMs;
        return DateTimeOfWallMs(next > nowMs ? next : nowMs + SnoozeMs);
    };
    if (AlarmKindOf(entry.kindAtStart) == TAlarmKind::Once) {
        entry.alarmNode.SetTime(later(WallMsOf(entry.timeAtStart)));
        return;
    }
    // A regular alarm keeps its time; the snooze rings as a once alarm of its own.
    if (!entry.alarmNode.BelongsToDocument()) {
        return;
    }
    const TXMLAlarmInfoType snoozed = m_services.alarms().Add();
    snoozed.SetTitle(entry.alarmNode.Title());
    snoozed.SetTime(later(entry.moment));
    snoozed.SetSound(entry.alarmNode.Sound());
    snoozed.Occurence().SetAlarmKind(TAlarmKind::Once);
    snoozed.Occurence().Days().SetWeekdays(ReadDaysOrNone(entry.alarmNode.Occurence().Days()));
}

void TAlarmList::UpdateRingingDisplay()
{
    const QString time = TimeText();
    for (const auto& entry : m_entries) {
        entry->window->SetTimeText(time);
    }
    // The window whose sound has waited longest plays next, so several ringing alarms take turns.
    std::vector<TAlarmShown*> order;
    for (const auto& entry : m_entries) {
        order.push_back(entry.get());
    }
    std::stable_sort(order.begin(), order.end(),
        [](const TAlarmShown* a, const TAlarmShown* b) { return a->lastStart < b->lastStart; });
    for (TAlarmShown* entry : order) {
        if (m_services.sound.IsSoundPlaying()) {
            return;
        }
        PlayNext(*entry);
    }
}

void TAlarmList::PlayNext(TAlarmShown& entry)
{
    while (entry.soundIndex < entry.sounds.size()) {
        switch (m_services.sound.PlaySoundFile(entry.sounds.at(entry.soundIndex))) {
        case TAlarmSound::TStart::Started:
            entry.lastStart = ++m_playSequence;
            return;
        case TAlarmSound::TStart::Busy:
            return;
        case TAlarmSound::TStart::Failed:
            ++entry.soundIndex;
            break;
        }
    }
}

bool TAlarmList::RangFor(const TXMLAlarmInfoType& alarm, TWallMs moment)
{
    ForgetOldRinging();
    return std::any_of(
        m_rang.begin(), m_rang.end(), [&](const TRang& rang) { return rang.alarm == alarm && rang.moment == moment; });
}

void TAlarmList::ForgetOldRinging()
{
    const std::uint32_t now = m_services.clock.TickCount();
    std::erase_if(m_rang, [now](const TRang& rang) { return now - rang.tick > RangMemoryMs; });
}

void TAlarmList::OnNotificationActivated(quint64 id)
{
    for (const auto& entry : m_entries) {
        if (entry->notification == id) {
            entry->window->Raise();
        }
    }
}

QString TAlarmList::TimeText() const
{
    return RingingTimeText(m_services.clock.LocalNow(), m_services.timeSeparator);
}
