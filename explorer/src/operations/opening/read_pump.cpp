/*
 * Repaints the progress window on every 15th element the kernel reads.
 */
#include "operations/opening/read_pump.h"

#include "operations/progress/progress_callback.h"

void ReadPump::CallBack() {
    if (--m_countdown > 0) return;
    // Reset before pumping: the next repaint comes fifteen calls later.
    m_countdown = 15;
    m_progress.Pump();
}
