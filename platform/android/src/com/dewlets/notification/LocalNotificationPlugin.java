package com.dewlets.notification;

import android.app.AlarmManager;
import android.app.PendingIntent;
import android.content.Context;
import android.content.Intent;
import android.os.Build;
import android.os.SystemClock;

import java.util.Calendar;

import org.libsdl.app.SDLActivity;

/**
 * Schedules local notifications with the alarm service; the game's notification bridge calls the
 * three static methods through the Java bridge (each time on a fresh object of this class).
 * A notification with the same id replaces the earlier one; Cancel removes it.
 */
public class LocalNotificationPlugin {
    static final String EXTRA_TICKER = "ticker";
    static final String EXTRA_TITLE = "title";
    static final String EXTRA_MESSAGE = "message";
    static final String EXTRA_CHANNEL = "channel";
    static final String EXTRA_ID = "id";
    static final String EXTRA_PRIORITY = "priority";
    static final String EXTRA_TIME_OF_DAY = "timeOfDay";

    public LocalNotificationPlugin() {}

    /** Shows a notification delaySeconds from now. */
    public static void SendNotification(String ticker, String title, String message, String channel,
                                        int delaySeconds, int id, int priority) {
        if (delaySeconds < 0) throw new IllegalArgumentException("a delay of " + delaySeconds + " s lies in the past");
        Context context = SDLActivity.getContext();
        Intent intent = intent(context, ticker, title, message, channel, id, priority, -1);
        long at = SystemClock.elapsedRealtime() + delaySeconds * 1000L;
        arm(context, AlarmManager.ELAPSED_REALTIME_WAKEUP, at, pending(context, intent, id));
    }

    /** Shows a notification every day at timeOfDay (hour * 100 + minute, local time). */
    public static void SendRepeatNotification(String ticker, String title, String message, String channel,
                                              int timeOfDay, int id, int priority) {
        if (timeOfDay < 0 || timeOfDay / 100 > 23 || timeOfDay % 100 > 59)
            throw new IllegalArgumentException(timeOfDay + " is not a time of day (hour * 100 + minute)");
        Context context = SDLActivity.getContext();
        Intent intent = intent(context, ticker, title, message, channel, id, priority, timeOfDay);
        arm(context, AlarmManager.RTC_WAKEUP, nextTimeOfDay(timeOfDay), pending(context, intent, id));
    }

    /** Cancels the notification with this id, scheduled or shown; nothing when there is none. */
    public static void CancelNotification(int id) {
        Context context = SDLActivity.getContext();
        Intent intent = new Intent(context, NotificationReceiver.class);
        AlarmManager alarms = (AlarmManager) context.getSystemService(Context.ALARM_SERVICE);
        alarms.cancel(pending(context, intent, id));
        NotificationReceiver.dismiss(context, id);
    }

    // The next wall-clock moment at the time of day, today when still ahead, else tomorrow.
    static long nextTimeOfDay(int timeOfDay) {
        Calendar due = Calendar.getInstance();
        due.set(Calendar.HOUR_OF_DAY, timeOfDay / 100);
        due.set(Calendar.MINUTE, timeOfDay % 100);
        due.set(Calendar.SECOND, 0);
        due.set(Calendar.MILLISECOND, 0);
        if (due.getTimeInMillis() <= System.currentTimeMillis()) due.add(Calendar.DAY_OF_YEAR, 1);
        return due.getTimeInMillis();
    }

    static Intent intent(Context context, String ticker, String title, String message, String channel, int id,
                         int priority, int timeOfDay) {
        Intent intent = new Intent(context, NotificationReceiver.class);
        intent.putExtra(EXTRA_TICKER, ticker);
        intent.putExtra(EXTRA_TITLE, title);
        intent.putExtra(EXTRA_MESSAGE, message);
        intent.putExtra(EXTRA_CHANNEL, channel);
        intent.putExtra(EXTRA_ID, id);
        intent.putExtra(EXTRA_PRIORITY, priority);
        intent.putExtra(EXTRA_TIME_OF_DAY, timeOfDay);
        return intent;
    }

    // One pending intent per id, so a later one with the same id replaces it.
    static PendingIntent pending(Context context, Intent intent, int id) {
        int flags = PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE;
        return PendingIntent.getBroadcast(context, id, intent, flags);
    }

    static void arm(Context context, int type, long at, PendingIntent pending) {
        AlarmManager alarms = (AlarmManager) context.getSystemService(Context.ALARM_SERVICE);
        boolean exact = Build.VERSION.SDK_INT < Build.VERSION_CODES.S || alarms.canScheduleExactAlarms();
        if (exact)
            alarms.setExactAndAllowWhileIdle(type, at, pending);
        else
            alarms.setAndAllowWhileIdle(type, at, pending);
    }
}
