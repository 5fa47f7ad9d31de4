#include "platform/linux/sound_module.h"
#include "platform/sound_output.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>
#include <QObject>

#include <algorithm>
#include <optional>
#include <thread>
#include <utility>

namespace {

Q_LOGGING_CATEGORY(lcSoundModule, "zentrova.sound", QtCriticalMsg)

// Maps the module and resolves its entry. Runs on the loader's thread: mapping SDL and its libraries can take a
// second on a loaded machine.
ZenCreateSoundOutputFunction LoadModule(const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(QStringLiteral("zen_sound_sdl.so"));
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        // The library stays loaded for the rest of the run: the output's code lives in it.
        QLibrary library(path);
        if (const auto create
            = reinterpret_cast<ZenCreateSoundOutputFunction>(library.resolve(ZEN_SOUND_MODULE_ENTRY))) {
            return create;
        }
        qCWarning(lcSoundModule).noquote() << "cannot load" << path << ":" << library.errorString();
    }
    qCWarning(lcSoundModule) << "no sound module in" << folders << ": the program stays silent";
    return nullptr;
}

bool AnyModuleIn(const QStringList& folders)
{
    return std::any_of(folders.begin(), folders.end(), [](const QString& folder) {
        return QFileInfo(QDir(folder).filePath(QStringLiteral("zen_sound_sdl.so"))).isFile();
    });
}

// Loads the module at the first sound, so a program that makes no sound never maps the audio libraries. The loading
// runs on a thread of its own; a start made meanwhile is kept and given to the module's output once it is there.
class ModuleSoundOutput final : public SoundOutput
{
public:
    explicit ModuleSoundOutput(QStringList folders)
        : m_folders(std::move(folders))
    { }

    ~ModuleSoundOutput() override
    {
        if (m_loader.joinable()) {
            m_loader.join();
        }
    }

    bool IsSupported() override
    {
        if (m_state == State::Unknown) {
            m_state = AnyModuleIn(m_folders) ? State::Present : State::Missing;
        }
        return m_state != State::Missing;
    }

    Start StartFile(const QString& fileName, Format format) override { return StartPending({ fileName, {}, format }); }

    Start StartBytes(const QByteArray& bytes, Format format) override { return StartPending({ {}, bytes, format }); }

    bool IsReady() const override { return m_output && m_output->IsReady(); }

    void Prepare() override
    {
        if (m_output) {
            m_output->Prepare();
        } else if (BeginLoad()) {
            m_prepare = true;
        }
    }

    bool IsPlaying() const override { return m_pending.has_value() || (m_output && m_output->IsPlaying()); }

    void SetEndedHandler(std::function<void(End)> handler) override
    {
        m_ended = std::move(handler);
        if (m_output) {
            m_output->SetEndedHandler(m_ended);
        }
    }

    void Close() override
    {
        m_pending.reset();
        m_prepare = false;
        if (m_output) {
            m_output->Close();
        }
    }

private:
    enum class State
    {
        Unknown, // not looked for yet
        Present, // a module file is there, not loaded yet
        Loading,
        Loaded,
        Missing, // no module, or it could not be loaded or made
    };

    struct Request
    {
        QString fileName; // empty for a sound held in memory
        QByteArray bytes;
        Format format;
    };

    Start StartPending(Request request)
    {
        if (m_output) {
            return Forward(request);
        }
        if (!BeginLoad()) {
            return Start::NoDevice;
        }
        m_pending = std::move(request);
        return Start::Started;
    }

    Start Forward(const Request& request)
    {
        return request.fileName.isEmpty() ? m_output->StartBytes(request.bytes, request.format)
                                          : m_output->StartFile(request.fileName, request.format);
    }

    // False when no output can come.
    bool BeginLoad()
    {
        if (!IsSupported()) {
            return false;
        }
        if (m_state == State::Present) {
            m_state = State::Loading;
            // The owner joins this thread before it goes, so the receiver outlives it; a result that arrives after the
            // owner has gone is dropped with the receiver.
            m_loader = std::thread([this] {
                const ZenCreateSoundOutputFunction create = LoadModule(m_folders);
                QMetaObject::invokeMethod(
                    &m_receiver, [this, create] { Loaded(create); }, Qt::QueuedConnection);
            });
        }
        return true;
    }

    void Loaded(ZenCreateSoundOutputFunction create)
    {
        m_loader.join();
        m_output.reset(create ? create() : nullptr);
        m_state = m_output ? State::Loaded : State::Missing;
        std::optional<Request> pending = std::exchange(m_pending, std::nullopt);
        if (!m_output) {
            if (pending && m_ended) {
                m_ended(End::NoDevice);
            }
            return;
        }
        m_output->SetEndedHandler(m_ended);
        if (std::exchange(m_prepare, false)) {
            m_output->Prepare();
        }
        if (!pending) {
            return;
        }
        const Start start = Forward(*pending);
        if (start != Start::Started && m_ended) {
            m_ended(start == Start::Undecodable ? End::Undecodable : End::NoDevice);
        }
    }

    const QStringList m_folders;
    State m_state = State::Unknown;
    std::optional<Request> m_pending; // a start made while the module loads
    bool m_prepare = false; // the device is to be prepared once the module is there
    std::function<void(End)> m_ended;
    std::unique_ptr<SoundOutput> m_output;
    QObject m_receiver; // the loader's result arrives through it, on the thread that made this output
    std::thread m_loader;
};

} // namespace

std::unique_ptr<SoundOutput> CreateSoundOutput(const QStringList& moduleFolders)
{
    return std::make_unique<ModuleSoundOutput>(moduleFolders);
}
