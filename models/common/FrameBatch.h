#pragma once

// Request frames on their way to the worker. Each goes on as it comes, unless a batch is open: the
// frames of a batch then go in one request when its last scope closes, so that an edit reaching
// many outputs wakes the worker once. Whatever else is asked of the worker flushes first, so that
// it runs in the order it was asked.

#include <QByteArray>
#include <QVector>
#include <functional>
#include <utility>

class FrameBatch
{
public:
    using Post = std::function<void(QVector<QByteArray>)>;
    // Until it is given where frames go, they are dropped.
    void setPost(Post post) { m_post = std::move(post); }

    void add(const QByteArray& frame)
    {
        m_frames << frame;
        if (m_depth == 0)
            flush();
    }
    void flush()
    {
        QVector<QByteArray> frames = std::exchange(m_frames, {});
        if (!frames.isEmpty() && m_post)
            m_post(std::move(frames));
    }

    class Scope
    {
    public:
        explicit Scope(FrameBatch& batch)
            : m_batch(batch)
        {
            ++m_batch.m_depth;
        }
        ~Scope()
        {
            if (--m_batch.m_depth == 0)
                m_batch.flush();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameBatch& m_batch;
    };

private:
    Post m_post;
    QVector<QByteArray> m_frames;
    int m_depth = 0;
};
