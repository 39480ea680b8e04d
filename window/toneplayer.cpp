/*
 * Plays a tone through a module that the first Play loads from a path taken relative to the
 * program's folder, and remembers whether the last try failed and why.
 */
#include "toneplayer.h"

#include "toneoutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

TonePlayer::TonePlayer() : module_(InstalledModule())
{
}

TonePlayer::~TonePlayer()
{
    Stop();
}

QString TonePlayer::InstalledModule()
{
    return ModuleBeside(QCoreApplication::applicationDirPath());
}

QString TonePlayer::ModuleBeside(const QString &programFolder)
{
    return QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(VENDRIK_TONE_MODULE)));
}

bool TonePlayer::Available() const
{
    // A failed Play makes this false until a later one succeeds.
    return !failed_ && (output_ || QFileInfo(module_).isFile());
}

ToneOutput *TonePlayer::Output()
{
    if (output_)
        return output_;
    // Loaded once and kept: Qt unloads a plugin only when asked to.
    QPluginLoader loader(module_);
    output_ = qobject_cast<ToneOutput *>(loader.instance());
    if (!output_)
        problem_ = loader.errorString();
    return output_;
}

bool TonePlayer::Play(double hz)
{
    ToneOutput *output = Output();
    QString error;
    failed_ = !output || !output->Play(hz, &error);
    // Without a module the loader's message stays in problem_; otherwise this try's error replaces
    // it, even when empty.
    if (output)
        problem_ = error;
    return !failed_;
}

void TonePlayer::Stop()
{
    if (output_)
        output_->Stop();
}

bool TonePlayer::Sounding() const
{
    return output_ && output_->Sounding();
}
