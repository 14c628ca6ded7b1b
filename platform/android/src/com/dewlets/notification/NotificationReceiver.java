package com.dewlets.notification;

import android.app.NotificationChannel;
import android.app.NotificationManager;
import android.app.PendingIntent;
import android.content.BroadcastReceiver;
import android.content.Context;
import android.content.Intent;
import android.os.Build;

import androidx.core.app.NotificationCompat;
import androidx.core.app.NotificationManagerCompat;

/** Shows a notification when its alarm goes off; a daily one is armed again for the next day. */
public class NotificationReceiver extends BroadcastReceiver {
    @Override
    public void onReceive(Context context, Intent intent) {
        int id = intent.getIntExtra(LocalNotificationPlugin.EXTRA_ID, 0);
        String channel = orDefault(intent.getStringExtra(LocalNotificationPlugin.EXTRA_CHANNEL), "general");
        int priority = intent.getIntExtra(LocalNotificationPlugin.EXTRA_PRIORITY, 0);
        ensureChannel(context, channel, priority);

        Intent launch = context.getPackageManager().getLaunchIntentForPackage(context.getPackageName());
        PendingIntent open = launch == null ? null
                : PendingIntent.getActivity(context, id, launch,
                        PendingIntent.FLAG_UPDATE_CURRENT | PendingIntent.FLAG_IMMUTABLE);
        NotificationCompat.Builder builder = new NotificationCompat.Builder(context, channel)
                .setSmallIcon(context.getApplicationInfo().icon)
                .setTicker(intent.getStringExtra(LocalNotificationPlugin.EXTRA_TICKER))
                .setContentTitle(intent.getStringExtra(LocalNotificationPlugin.EXTRA_TITLE))
                .setContentText(intent.getStringExtra(LocalNotificationPlugin.EXTRA_MESSAGE))
                .setPriority(Math.max(NotificationCompat.PRIORITY_MIN, Math.min(NotificationCompat.PRIORITY_MAX, priority)))
                .setAutoCancel(true);
        if (open != null) builder.setContentIntent(open);
        try {
            NotificationManagerCompat.from(context).notify(id, builder.build());
        } catch (SecurityException refused) {
            // The player turned notifications off for the app: nothing to show, nothing to fix here.
        }

        int timeOfDay = intent.getIntExtra(LocalNotificationPlugin.EXTRA_TIME_OF_DAY, -1);
        if (timeOfDay >= 0)
            LocalNotificationPlugin.arm(context, android.app.AlarmManager.RTC_WAKEUP,
                    LocalNotificationPlugin.nextTimeOfDay(timeOfDay), LocalNotificationPlugin.pending(context, intent, id));
    }

    static void dismiss(Context context, int id) { NotificationManagerCompat.from(context).cancel(id); }

    static void ensureChannel(Context context, String channel, int priority) {
        if (Build.VERSION.SDK_INT < Build.VERSION_CODES.O) return;
        NotificationManager manager = context.getSystemService(NotificationManager.class);
        if (manager.getNotificationChannel(channel) != null) return;
        int importance = priority >= 2 ? NotificationManager.IMPORTANCE_HIGH
                : priority < 0 ? NotificationManager.IMPORTANCE_LOW : NotificationManager.IMPORTANCE_DEFAULT;
        manager.createNotificationChannel(new NotificationChannel(channel, channel, importance));
    }

    static String orDefault(String s, String fallback) { return s == null || s.isEmpty() ? fallback : s; }
}
