// A data file and its companion files as one set: the files beside it that share its base name and
// carry one of the companion extensions of its kind (a drawing file's images: "plan.P21" with
// "plan.TIF"). Found, copied, moved and removed here alone, so that no caller handles a file and
// forgets its companions.
#pragma once

#include <QFuture>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dt::fs {

class FileSet
{
public:
    // One companion: its extension as its kind lists it (".TIF") and its native path.
    struct Companion
    {
        QString ext;
        QString path;
    };

    explicit FileSet(QString nativePath, std::vector<Companion> companions = {})
        : path_(std::move(nativePath)), companions_(std::move(companions))
    {
    }

    // The file at a native path with the companions beside it that exist, each found with its
    // extension as listed or in lower case (files written on Windows come either way).
    static FileSet Beside(const QString &nativePath, const QStringList &companionExts);

    const QString &Path() const { return path_; }
    const std::vector<Companion> &Companions() const & { return companions_; }
    std::vector<Companion> Companions() && { return std::move(companions_); } // safe on a set just found
    // The native paths of the file and its companions.
    QStringList Files() const;

    // Moves the set to a native target, each companion to the target's base name with its extension
    // as listed, all names of which must be free: the set at the target, on the disk; none when any
    // of it could not be moved, and then all of it stays where it was (`nameTaken` tells whether a
    // name at the target was the reason, so that another name may do).
    std::optional<FileSet> MoveTo(const QString &nativeTarget, bool *nameTaken = nullptr) const;
    // Removes the file and its companions.
    void Remove() const;

private:
    QString path_;
    std::vector<Companion> companions_;
};

// A set on its way to a native target, replacing what is there (a temporary name of the caller's
// own, whose companion names go with it): the file is copied on a pool
// thread from the start while the caller goes on (with the record the file is for), its companions
// are looked for meanwhile on the caller's thread and copied once the file is whole. A copy
// dropped without being taken is waited for and whatever it left at the target is removed.
class FileSetCopy
{
public:
    FileSetCopy(QString nativeSource, QString nativeTarget, QStringList companionExts);
    FileSetCopy(const FileSetCopy &) = delete;
    FileSetCopy &operator=(const FileSetCopy &) = delete;
    ~FileSetCopy() { Drop(); }

    // Whether this copy, not yet taken or dropped, goes from this source to this target.
    bool Copies(const QString &nativeSource, const QString &nativeTarget) const;
    const QString &Target() const { return target_; }
    // Waits for the copy: the set at the target, none when the file was not copied whole. Whatever
    // lies at the target is the caller's from here on.
    std::optional<FileSet> Take();
    // Waits for a copy not yet taken and removes whatever it left at the target.
    void Drop();

private:
    QString source_, target_;
    QStringList exts_;
    QFuture<std::optional<FileSet>> copy_;
    bool pending_ = false;
};

} // namespace dt::fs
