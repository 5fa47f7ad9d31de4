#include "platform/linux/sound_module.h"
#include "platform/sound_output.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcSoundModule, "zentrova.sound", QtCriticalMsg)

// Loads the module at the first sound, so a program that makes no sound never maps the audio libraries.
class ModuleSoundOutput final : public SoundOutput
{
public:
    explicit ModuleSoundOutput(QStringList folders)
        : m_folders(std::move(folders))
    { }

    bool IsSupported() override { return Output() != nullptr; }

    Start StartFile(const QString& fileName, Format format) override
    {
        SoundOutput* output = Output();
        return output ? output->StartFile(fileName, format) : Start::NoDevice;
    }

    Start StartBytes(const QByteArray& bytes, Format format) override
    {
        SoundOutput* output = Output();
        return output ? output->StartBytes(bytes, format) : Start::NoDevice;
    }

    bool IsReady() const override { return m_output && m_output->IsReady(); }

    void Prepare() override
    {
        if (SoundOutput* output = Output()) {
            output->Prepare();
        }
    }

    bool IsPlaying() const override { return m_output && m_output->IsPlaying(); }

    void SetEndedHandler(std::function<void(End)> handler) override
    {
        m_ended = std::move(handler);
        if (m_output) {
            m_output->SetEndedHandler(m_ended);
        }
    }

    void Close() override
    {
        if (m_output) {
            m_output->Close();
        }
    }

private:
    SoundOutput* Output()
    {
        if (!m_tried) {
            m_tried = true;
            Load();
        }
        return m_output.get();
    }

    void Load()
    {
        for (const QString& folder : std::as_const(m_folders)) {
            const QString path = QDir(folder).filePath(QStringLiteral("zen_sound_sdl.so"));
            if (!QFileInfo(path).isFile()) {
                continue;
            }
            // The library stays loaded for the rest of the run: the output's code lives in it.
            QLibrary library(path);
            const auto create = reinterpret_cast<ZenCreateSoundOutputFunction>(library.resolve(ZEN_SOUND_MODULE_ENTRY));
            if (create == nullptr) {
                qCWarning(lcSoundModule).noquote() << "cannot load" << path << ":" << library.errorString();
                continue;
            }
            m_output.reset(create());
            if (m_output) {
                m_output->SetEndedHandler(m_ended);
                return;
            }
        }
        qCWarning(lcSoundModule) << "no sound module in" << m_folders << ": the program stays silent";
    }

    QStringList m_folders;
    bool m_tried = false;
    std::function<void(End)> m_ended;
    std::unique_ptr<SoundOutput> m_output;
};

} // namespace

std::unique_ptr<SoundOutput> CreateSoundOutput(const QStringList& moduleFolders)
{
    return std::make_unique<ModuleSoundOutput>(moduleFolders);
}
