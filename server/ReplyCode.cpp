/*
 * Turns a reply code into one of two fixed texts: a Japanese sentence for the player or a short
 * English name for logs. Both functions return views of string literals, so the result stays valid
 * for the whole run and nobody has to free it.
 */
#include "server/ReplyCode.h"

namespace server {

std::string_view ReplyMessage(ReplyCode code) {
  // Without a default case, a compiler that checks enum switches can warn when a new code is
  // missing here.
  switch (code) {
    case ReplyCode::Success: return "";
    case ReplyCode::IdentityVoid:
      return "この端末の登録情報が見つかりません。データを初期化して、はじめからあそびます。";
    case ReplyCode::TokenExpired: return "ログインの有効期限が切れました。タイトルからもう一度はじめてください。";
    case ReplyCode::BadRequest: return "通信内容が正しくありません。タイトルからもう一度はじめてください。";
    case ReplyCode::AlreadyRegistered: return "この端末はすでに登録されています。タイトルからもう一度はじめてください。";
    case ReplyCode::RequestConflict: return "同じ通信が重なりました。タイトルからもう一度はじめてください。";
    case ReplyCode::SpotClosed: return "このスポットはまだ開いていません。";
    case ReplyCode::RoundNotOpen: return "この探索はもう終わっています。タイトルからもう一度はじめてください。";
    case ReplyCode::AdvertLimit: return "今日の広告での呼び戻しはもう使いきりました。また明日あそんでね。";
    case ReplyCode::TooManyRequests: return "通信が混み合っています。少し待ってからもう一度お試しください。";
    case ReplyCode::ServerError: return "サーバーで問題が起きました。時間をおいてもう一度お試しください。";
  }
  // Reached by a number cast to ReplyCode that is no enumerator, such as 7; the player sees the
  // ServerError text.
  return "サーバーで問題が起きました。時間をおいてもう一度お試しください。";
}

std::string_view ReplyCodeName(ReplyCode code) {
  switch (code) {
    case ReplyCode::Success: return "success";
    case ReplyCode::IdentityVoid: return "identity_void";
    case ReplyCode::TokenExpired: return "token_expired";
    case ReplyCode::BadRequest: return "bad_request";
    case ReplyCode::AlreadyRegistered: return "already_registered";
    case ReplyCode::RequestConflict: return "request_conflict";
    case ReplyCode::SpotClosed: return "spot_closed";
    case ReplyCode::RoundNotOpen: return "round_not_open";
    case ReplyCode::AdvertLimit: return "advert_limit";
    case ReplyCode::TooManyRequests: return "too_many_requests";
    case ReplyCode::ServerError: return "server_error";
  }
  // Kept distinct from "server_error", so logs can tell the two apart.
  return "unknown";
}

}  // namespace server
