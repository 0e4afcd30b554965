// The texts of every message id in the ten languages, one row of ten per id.
#include "l10n/catalog.h"

namespace tovalin {

// Row m, column l is entry m * kLanguageCount + l.
const wchar_t* const kMessageCatalog[kMessageCount * kLanguageCount] = {
    // 0
    L"Tovalin", // en
    L"Tovalin", // ja
    L"Tovalin", // zh-cn
    L"Tovalin", // zh-tw
    L"Tovalin", // ko
    L"Tovalin", // es
    L"Tovalin", // fr
    L"Tovalin", // de
    L"Tovalin", // pt
    L"Tovalin", // ru
    // 1
    L"Keep selected windows always on top",                  // en
    L"選んだウィンドウを、ほかより手前に固定",               // ja
    L"将指定窗口固定在其他窗口之上",                         // zh-cn
    L"將指定視窗固定在其他視窗之上",                         // zh-tw
    L"지정한 창을 다른 창보다 항상 앞에 둡니다",             // ko
    L"Mantiene las ventanas elegidas siempre por encima",    // es
    L"Maintient les fenêtres choisies au-dessus des autres", // fr
    L"Hält ausgewählte Fenster über allen anderen",          // de
    L"Mantém as janelas escolhidas sempre acima das demais", // pt
    L"Выбранные окна остаются поверх остальных",             // ru
    // 2
    L"Enable features",       // en
    L"機能を有効にする",      // ja
    L"启用功能",              // zh-cn
    L"啟用功能",              // zh-tw
    L"기능 사용",             // ko
    L"Activar funciones",     // es
    L"Activer les fonctions", // fr
    L"Funktionen aktivieren", // de
    L"Ativar recursos",       // pt
    L"Включить функции",      // ru
    // 3
    L"Register / unregister always on top",                 // en
    L"常にトップの登録と解除",                              // ja
    L"注册/解除始终置顶",                                   // zh-cn
    L"註冊/解除始終置頂",                                   // zh-tw
    L"항상 맨 앞 고정 등록·해제",                           // ko
    L"Registrar o quitar siempre encima",                   // es
    L"Enregistrer ou désinscrire toujours au premier plan", // fr
    L"Immer im Vordergrund registrieren/aufheben",          // de
    L"Registrar ou desregistrar sempre no topo",            // pt
    L"Зарегистрировать или снять «поверх всех»",            // ru
    // 4
    L"Register / unregister minimum size",            // en
    L"下限サイズの登録と解除",                        // ja
    L"注册/解除下限尺寸",                             // zh-cn
    L"註冊/解除下限尺寸",                             // zh-tw
    L"하한 크기 등록·해제",                           // ko
    L"Registrar o quitar tamaño mínimo",              // es
    L"Enregistrer ou désinscrire la taille minimale", // fr
    L"Mindestgröße registrieren/aufheben",            // de
    L"Registrar ou desregistrar tamanho mínimo",      // pt
    L"Зарегистрировать или снять минимальный размер", // ru
    // 5
    L"Open settings",                   // en
    L"設定を開く",                      // ja
    L"打开配置文件",                    // zh-cn
    L"開啟設定檔",                      // zh-tw
    L"설정 파일 열기",                  // ko
    L"Abrir configuración",             // es
    L"Ouvrir le fichier de paramètres", // fr
    L"Konfigurationsdatei öffnen",      // de
    L"Abrir arquivo de configuração",   // pt
    L"Открыть файл настроек",           // ru
    // 6
    L"Apply now",                // en
    L"今すぐ適用",               // ja
    L"重新加载设置",             // zh-cn
    L"重新載入設定",             // zh-tw
    L"설정 다시 불러오기",       // ko
    L"Recargar ajustes",         // es
    L"Recharger les paramètres", // fr
    L"Einstellungen neu laden",  // de
    L"Recarregar configurações", // pt
    L"Применить настройки",      // ru
    // 7
    L"Exit",    // en
    L"終了",    // ja
    L"退出",    // zh-cn
    L"結束",    // zh-tw
    L"종료",    // ko
    L"Salir",   // es
    L"Quitter", // fr
    L"Beenden", // de
    L"Sair",    // pt
    L"Выход",   // ru
    // 8
    L"(No windows)",           // en
    L"（対象ウィンドウなし）", // ja
    L"（没有可登记的窗口）",   // zh-cn
    L"（沒有可登記的視窗）",   // zh-tw
    L"(등록할 창 없음)",       // ko
    L"(No hay ventanas)",      // es
    L"(Aucune fenêtre)",       // fr
    L"(Keine Fenster)",        // de
    L"(Nenhuma janela)",       // pt
    L"(Нет окон)",             // ru
    // 9
    L"(No active window)",       // en
    L"（前面のウィンドウなし）", // ja
    L"（当前没有活动窗口）",     // zh-cn
    L"（目前沒有使用中視窗）",   // zh-tw
    L"(활성 창 없음)",           // ko
    L"(Sin ventana activa)",     // es
    L"(Aucune fenêtre active)",  // fr
    L"(Kein aktives Fenster)",   // de
    L"(Nenhuma janela ativa)",   // pt
    L"(Нет активного окна)",     // ru
    // 10
    L"Active: ",           // en
    L"前面のウィンドウ: ", // ja
    L"当前窗口: ",         // zh-cn
    L"目前視窗: ",         // zh-tw
    L"활성 창: ",          // ko
    L"Ventana activa: ",   // es
    L"Fenêtre active : ",  // fr
    L"Aktives Fenster: ",  // de
    L"Janela ativa: ",     // pt
    L"Активное окно: ",    // ru
    // 11
    L"Could not read this window's size.",                 // en
    L"このウィンドウのサイズを取得できませんでした。",     // ja
    L"无法读取该窗口的大小。",                             // zh-cn
    L"無法讀取該視窗的大小。",                             // zh-tw
    L"창 크기를 읽을 수 없습니다.",                        // ko
    L"No se pudo leer el tamaño de esta ventana.",         // es
    L"Impossible de lire la taille de cette fenêtre.",     // fr
    L"Größe dieses Fensters konnte nicht gelesen werden.", // de
    L"Não foi possível ler o tamanho desta janela.",       // pt
    L"Не удалось определить размер окна.",                 // ru
    // 12
    L"Could not read this window's title.",                // en
    L"このウィンドウのタイトルを取得できませんでした。",   // ja
    L"无法读取该窗口的标题。",                             // zh-cn
    L"無法讀取該視窗的標題。",                             // zh-tw
    L"창 제목을 읽을 수 없습니다.",                        // ko
    L"No se pudo leer el título de esta ventana.",         // es
    L"Impossible de lire le titre de cette fenêtre.",      // fr
    L"Titel dieses Fensters konnte nicht gelesen werden.", // de
    L"Não foi possível ler o título desta janela.",        // pt
    L"Не удалось прочитать заголовок окна.",               // ru
    // 13
    L"{0}\nCan't add more windows (limit reached).",                               // en
    L"{0}\nこれ以上ウィンドウを登録できません。",                                  // ja
    L"{0}\n已达登记上限，无法继续添加。",                                          // zh-cn
    L"{0}\n已達登記上限，無法繼續新增。",                                          // zh-tw
    L"{0}\n더 이상 등록할 수 없습니다(한도 도달).",                                // ko
    L"{0}\nNo se pueden añadir más ventanas (límite alcanzado).",                  // es
    L"{0}\nImpossible d'ajouter d'autres fenêtres (limite atteinte).",             // fr
    L"{0}\nEs können keine weiteren Fenster eingetragen werden (Limit erreicht).", // de
    L"{0}\nNão é possível adicionar mais janelas (limite atingido).",              // pt
    L"{0}\nДостигнут лимит — больше окон добавить нельзя.",                        // ru
    // 14
    L"{0}\nminimum size set to {1}.",            // en
    L"{0}\nの下限サイズを {1} に設定しました。", // ja
    L"{0}\n的下限尺寸已设为 {1}。",              // zh-cn
    L"{0}\n的下限尺寸已設為 {1}。",              // zh-tw
    L"{0}\n하한 크기를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nTamaño mínimo fijado en {1}.",        // es
    L"{0}\nTaille minimale fixée à {1}.",        // fr
    L"{0}\nMindestgröße auf {1} festgelegt.",    // de
    L"{0}\nTamanho mínimo definido como {1}.",   // pt
    L"{0}\nМинимальный размер: {1}.",            // ru
    // 15
    L"{0}\nminimum size cleared.",        // en
    L"{0}\nの下限サイズを解除しました。", // ja
    L"{0}\n已清除下限尺寸。",             // zh-cn
    L"{0}\n已清除下限尺寸。",             // zh-tw
    L"{0}\n하한 크기를 해제했습니다.",    // ko
    L"{0}\nTamaño mínimo eliminado.",     // es
    L"{0}\nTaille minimale supprimée.",   // fr
    L"{0}\nMindestgröße aufgehoben.",     // de
    L"{0}\nTamanho mínimo removido.",     // pt
    L"{0}\nМинимальный размер сброшен.",  // ru
    // 16
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 17
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 18
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 19
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 20
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 21
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 22
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 23
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 24
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 25
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 26
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 27
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 28
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 29
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 30
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 31
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 32
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 33
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 34
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 35
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 36
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 37
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 38
    L"Close",     // en
    L"閉じる",    // ja
    L"关闭",      // zh-cn
    L"關閉",      // zh-tw
    L"닫기",      // ko
    L"Cerrar",    // es
    L"Fermer",    // fr
    L"Schließen", // de
    L"Fechar",    // pt
    L"Закрыть",   // ru
    // 39
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 40
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 41
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 42
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 43
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 44
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 45
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 46
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 47
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 48
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 49
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 50
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 51
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 52
    L"About",          // en
    L"バージョン情報", // ja
    L"关于本软件",     // zh-cn
    L"關於本軟體",     // zh-tw
    L"버전 정보",      // ko
    L"Acerca de",      // es
    L"À propos",       // fr
    L"Programminfo",   // de
    L"Sobre",          // pt
    L"О программе",    // ru
    // 53
    L"Start with Windows",             // en
    L"Windows 起動時に実行",           // ja
    L"登录 Windows 时自动启动",        // zh-cn
    L"登入 Windows 時自動啟動",        // zh-tw
    L"Windows 시작 시 실행",           // ko
    L"Iniciar con Windows",            // es
    L"Lancer au démarrage de Windows", // fr
    L"Mit Windows starten",            // de
    L"Iniciar com o Windows",          // pt
    L"Запускать с Windows",            // ru
    // 54
    L"Tovalin will start when you sign in to Windows.",        // en
    L"ログオン時に Tovalin が自動起動するようにしました。",    // ja
    L"已设为登录 Windows 时自动启动 Tovalin。",                // zh-cn
    L"已設為登入 Windows 時自動啟動 Tovalin。",                // zh-tw
    L"Windows 로그온 시 Tovalin가 자동으로 실행됩니다.",       // ko
    L"Tovalin se iniciará al iniciar sesión en Windows.",      // es
    L"Tovalin démarrera à votre connexion Windows.",           // fr
    L"Tovalin startet bei der Windows-Anmeldung automatisch.", // de
    L"O Tovalin será iniciado ao entrar no Windows.",          // pt
    L"Tovalin будет запускаться при входе в Windows.",         // ru
    // 55
    L"Tovalin will no longer start with Windows.",         // en
    L"ログオン時の自動起動を解除しました。",               // ja
    L"已取消登录 Windows 时自动启动。",                    // zh-cn
    L"已取消登入 Windows 時自動啟動。",                    // zh-tw
    L"Windows 로그온 시 자동 실행을 해제했습니다.",        // ko
    L"Tovalin ya no se iniciará con Windows.",             // es
    L"Tovalin ne démarrera plus avec Windows.",            // fr
    L"Automatischer Start mit Windows wurde deaktiviert.", // de
    L"O Tovalin não iniciará mais com o Windows.",         // pt
    L"Автозапуск Tovalin с Windows отключён.",             // ru
    // 56
    L"Could not change the Windows startup setting.",       // en
    L"ログオン時の自動起動設定を変更できませんでした。",    // ja
    L"无法更改“登录时自动启动”的设置。",                    // zh-cn
    L"無法變更「登入時自動啟動」的設定。",                  // zh-tw
    L"Windows 시작 설정을 변경할 수 없습니다.",             // ko
    L"No se pudo cambiar el inicio con Windows.",           // es
    L"Impossible de modifier le démarrage avec Windows.",   // fr
    L"Autostart-Einstellung konnte nicht geändert werden.", // de
    L"Não foi possível alterar o início com o Windows.",    // pt
    L"Не удалось изменить параметры автозапуска.",          // ru
    // 57
    L"About Tovalin",       // en
    L"Tovalin について",    // ja
    L"关于 Tovalin",        // zh-cn
    L"關於 Tovalin",        // zh-tw
    L"Tovalin 정보",        // ko
    L"Acerca de Tovalin",   // es
    L"À propos de Tovalin", // fr
    L"Über Tovalin",        // de
    L"Sobre o Tovalin",     // pt
    L"О программе Tovalin", // ru
    // 58
    L"Version: {0}",    // en
    L"バージョン: {0}", // ja
    L"版本: {0}",       // zh-cn
    L"版本: {0}",       // zh-tw
    L"버전: {0}",       // ko
    L"Versión: {0}",    // es
    L"Version : {0}",   // fr
    L"Version: {0}",    // de
    L"Versão: {0}",     // pt
    L"Версия: {0}",     // ru
    // 59
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 60
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 61
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 62
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 63
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 64
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 65
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 66
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 67
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 68
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 69
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 70
    L"", L"", L"", L"", L"", L"", L"", L"", L"", L"",
    // 71
    L"Register / unregister move region",                 // en
    L"移動範囲の登録と解除",                              // ja
    L"注册/解除移动范围",                                 // zh-cn
    L"註冊/解除移動範圍",                                 // zh-tw
    L"이동 범위 등록·해제",                               // ko
    L"Registrar o quitar zona de movimiento",             // es
    L"Enregistrer ou désinscrire la zone de déplacement", // fr
    L"Bewegungsbereich registrieren/aufheben",            // de
    L"Registrar ou desregistrar área de movimento",       // pt
    L"Зарегистрировать или снять область перемещения",    // ru
    // 72
    L"{0}\nmove region set to {1}.",             // en
    L"{0}\nの移動範囲を {1} に設定しました。",   // ja
    L"{0}\n的移动范围已设为 {1}。",              // zh-cn
    L"{0}\n的移動範圍已設為 {1}。",              // zh-tw
    L"{0}\n이동 범위를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nZona de movimiento: {1}.",            // es
    L"{0}\nZone de déplacement : {1}.",          // fr
    L"{0}\nBewegungsbereich: {1}.",              // de
    L"{0}\nÁrea de movimento: {1}.",             // pt
    L"{0}\nОбласть перемещения: {1}.",           // ru
    // 73
    L"{0}\nmove region cleared.",           // en
    L"{0}\nの移動範囲を解除しました。",     // ja
    L"{0}\n已清除移动范围。",               // zh-cn
    L"{0}\n已清除移動範圍。",               // zh-tw
    L"{0}\n이동 범위를 해제했습니다.",      // ko
    L"{0}\nZona de movimiento eliminada.",  // es
    L"{0}\nZone de déplacement supprimée.", // fr
    L"{0}\nBewegungsbereich aufgehoben.",   // de
    L"{0}\nÁrea de movimento removida.",    // pt
    L"{0}\nОбласть перемещения сброшена.",  // ru
    // 74
    L"{0}\nMove region must be at least {1}.",                   // en
    L"{0}\n移動範囲は {1} 以上で指定してください。",             // ja
    L"{0}\n移动范围至少需为 {1}。",                              // zh-cn
    L"{0}\n移動範圍至少需為 {1}。",                              // zh-tw
    L"{0}\n이동 범위는 {1} 이상이어야 합니다.",                  // ko
    L"{0}\nLa zona de movimiento debe ser de al menos {1}.",     // es
    L"{0}\nLa zone de déplacement doit faire au moins {1}.",     // fr
    L"{0}\nDer Bewegungsbereich muss mindestens {1} groß sein.", // de
    L"{0}\nA área de movimento deve ter pelo menos {1}.",        // pt
    L"{0}\nОбласть перемещения должна быть не менее {1}.",       // ru
    // 75
    L"{0}\nCould not save the move region.",                   // en
    L"{0}\nの移動範囲を保存できませんでした。",                // ja
    L"{0}\n无法保存移动范围。",                                // zh-cn
    L"{0}\n無法儲存移動範圍。",                                // zh-tw
    L"{0}\n이동 범위를 저장하지 못했습니다.",                  // ko
    L"{0}\nNo se pudo guardar la zona de movimiento.",         // es
    L"{0}\nImpossible d'enregistrer la zone de déplacement.",  // fr
    L"{0}\nBewegungsbereich konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar a área de movimento.",     // pt
    L"{0}\nНе удалось сохранить область перемещения.",         // ru
    // 76
    L"Register / unregister initial position",          // en
    L"初期位置の登録と解除",                            // ja
    L"注册/解除初始位置",                               // zh-cn
    L"註冊/解除初始位置",                               // zh-tw
    L"초기 위치 등록·해제",                             // ko
    L"Registrar o quitar posición inicial",             // es
    L"Enregistrer ou désinscrire la position initiale", // fr
    L"Startposition registrieren/aufheben",             // de
    L"Registrar ou desregistrar posição inicial",       // pt
    L"Зарегистрировать или снять начальную позицию",    // ru
    // 77
    L"{0}\ninitial position set to {1}.",        // en
    L"{0}\nの初期位置を {1} に設定しました。",   // ja
    L"{0}\n的初始位置已设为 {1}。",              // zh-cn
    L"{0}\n的初始位置已設為 {1}。",              // zh-tw
    L"{0}\n초기 위치를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nPosición inicial: {1}.",              // es
    L"{0}\nPosition initiale : {1}.",            // fr
    L"{0}\nStartposition: {1}.",                 // de
    L"{0}\nPosição inicial: {1}.",               // pt
    L"{0}\nНачальная позиция: {1}.",             // ru
    // 78
    L"{0}\ninitial position cleared.",    // en
    L"{0}\nの初期位置を解除しました。",   // ja
    L"{0}\n已清除初始位置。",             // zh-cn
    L"{0}\n已清除初始位置。",             // zh-tw
    L"{0}\n초기 위치를 해제했습니다.",    // ko
    L"{0}\nPosición inicial eliminada.",  // es
    L"{0}\nPosition initiale supprimée.", // fr
    L"{0}\nStartposition aufgehoben.",    // de
    L"{0}\nPosição inicial removida.",    // pt
    L"{0}\nНачальная позиция сброшена.",  // ru
    // 79
    L"{0}\nCould not save initial position.",               // en
    L"{0}\nの初期位置を保存できませんでした。",             // ja
    L"{0}\n无法保存初始位置。",                             // zh-cn
    L"{0}\n無法儲存初始位置。",                             // zh-tw
    L"{0}\n초기 위치를 저장하지 못했습니다.",               // ko
    L"{0}\nNo se pudo guardar la posición inicial.",        // es
    L"{0}\nImpossible d'enregistrer la position initiale.", // fr
    L"{0}\nStartposition konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar a posição inicial.",    // pt
    L"{0}\nНе удалось сохранить начальную позицию.",        // ru
    // 80
    L"Register / unregister maximum size",             // en
    L"上限サイズの登録と解除",                         // ja
    L"注册/解除上限尺寸",                              // zh-cn
    L"註冊/解除上限尺寸",                              // zh-tw
    L"상한 크기 등록·해제",                            // ko
    L"Registrar o quitar tamaño máximo",               // es
    L"Enregistrer ou désinscrire taille maximale",     // fr
    L"Maximalgröße registrieren/aufheben",             // de
    L"Registrar ou desregistrar tamanho máximo",       // pt
    L"Зарегистрировать или снять максимальный размер", // ru
    // 81
    L"{0}\nmaximum size set to {1}.",            // en
    L"{0}\nの上限サイズを {1} に設定しました。", // ja
    L"{0}\n的上限尺寸已设为 {1}。",              // zh-cn
    L"{0}\n的上限尺寸已設為 {1}。",              // zh-tw
    L"{0}\n상한 크기를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nTamaño máximo: {1}.",                 // es
    L"{0}\nTaille maximale : {1}.",              // fr
    L"{0}\nMaximalgröße: {1}.",                  // de
    L"{0}\nTamanho máximo: {1}.",                // pt
    L"{0}\nМаксимальный размер: {1}.",           // ru
    // 82
    L"{0}\nmaximum size cleared.",        // en
    L"{0}\nの上限サイズを解除しました。", // ja
    L"{0}\n已清除上限尺寸。",             // zh-cn
    L"{0}\n已清除上限尺寸。",             // zh-tw
    L"{0}\n상한 크기를 해제했습니다.",    // ko
    L"{0}\nTamaño máximo eliminado.",     // es
    L"{0}\nTaille maximale supprimée.",   // fr
    L"{0}\nMaximalgröße aufgehoben.",     // de
    L"{0}\nTamanho máximo removido.",     // pt
    L"{0}\nМаксимальный размер сброшен.", // ru
    // 83
    L"Confirm",    // en
    L"確定",       // ja
    L"确定",       // zh-cn
    L"確定",       // zh-tw
    L"확인",       // ko
    L"Aceptar",    // es
    L"Valider",    // fr
    L"Bestätigen", // de
    L"Confirmar",  // pt
    L"ОК",         // ru
    // 84
    L"Drag edges or corners to resize / Enter or Confirm to accept / Esc to cancel", // en
    L"辺・角をドラッグでサイズ変更 / Enter または確定 / Esc でキャンセル",           // ja
    L"拖动边或角调整大小 / Enter 或确定 / Esc 取消",                                 // zh-cn
    L"拖曳邊或角調整大小 / Enter 或確定 / Esc 取消",                                 // zh-tw
    L"가장자리·모서리 드래그로 크기 조절 / Enter 또는 확인 / Esc 취소",              // ko
    L"Arrastre bordes o esquinas / Enter o Aceptar / Esc cancelar",                  // es
    L"Glissez bords ou coins / Entrée ou Valider / Échap annuler",                   // fr
    L"Kanten/Ecken ziehen / Eingabe oder Bestätigen / Esc abbrechen",                // de
    L"Arraste bordas ou cantos / Enter ou Confirmar / Esc cancelar",                 // pt
    L"Перетащите стороны или углы / Enter или ОК / Esc — отмена",                    // ru
    // 85
    L"Drag to select region / Enter to keep / Esc to cancel",      // en
    L"ドラッグで範囲を指定 / Enter で決定 / Esc でキャンセル",     // ja
    L"拖动选择范围 / Enter 确定 / Esc 取消",                       // zh-cn
    L"拖曳選擇範圍 / Enter 確定 / Esc 取消",                       // zh-tw
    L"드래그로 범위 지정 / Enter 확정 / Esc 취소",                 // ko
    L"Arrastre para seleccionar / Enter aceptar / Esc cancelar",   // es
    L"Glissez pour sélectionner / Entrée valider / Échap annuler", // fr
    L"Ziehen zum Auswählen / Enter übernehmen / Esc abbrechen",    // de
    L"Arraste para selecionar / Enter confirmar / Esc cancelar",   // pt
    L"Перетащите для выбора / Enter — принять / Esc — отмена",     // ru
    // 86
    L"Click: register or update",              // en
    L"クリック: 登録（上書き）",               // ja
    L"点击：注册或更新",                       // zh-cn
    L"點擊：登錄（覆寫）",                     // zh-tw
    L"클릭: 등록(덮어쓰기)",                   // ko
    L"Clic: registrar o actualizar",           // es
    L"Clic : enregistrer ou mettre à jour",    // fr
    L"Klick: registrieren oder aktualisieren", // de
    L"Clique: registrar ou atualizar",         // pt
    L"Щелчок: зарегистрировать или обновить",  // ru
    // 87
    L"Click: remove registration",    // en
    L"クリック: 解除",                // ja
    L"点击：解除注册",                // zh-cn
    L"點擊：解除",                    // zh-tw
    L"클릭: 해제",                    // ko
    L"Clic: quitar registro",         // es
    L"Clic : désinscrire",            // fr
    L"Klick: Registrierung aufheben", // de
    L"Clique: remover registro",      // pt
    L"Щелчок: снять регистрацию",     // ru
    // 88
    L"{0}\nRule saved, but this window belongs to a program running as administrator: Tovalin "
    L"applies the rule only when it runs as administrator too.", // en
    L"{0}"
    L"\nルールを保存しましたが、このウィンドウは管理者として実行中のプログラムのものです。Tovalin "
    L"も管理者として実行したときにだけ適用されます。", // ja
    L"{0}\n规则已保存，但此窗口属于以管理员身份运行的程序：只有 Tovalin "
    L"也以管理员身份运行时才会应用该规则。", // zh-cn
    L"{0}\n規則已儲存，但此視窗屬於以系統管理員身分執行的程式：只有 Tovalin "
    L"也以系統管理員身分執行時才會套用此規則。", // zh-tw
    L"{0}\n규칙을 저장했지만 이 창은 관리자 권한으로 실행 중인 프로그램의 창입니다. Tovalin도 "
    L"관리자 권한으로 실행할 때만 규칙이 적용됩니다.", // ko
    L"{0}\nRegla guardada, pero esta ventana pertenece a un programa que se ejecuta como "
    L"administrador: Tovalin solo aplica la regla si también se ejecuta como administrador.", // es
    L"{0}\nRègle enregistrée, mais cette fenêtre appartient à un programme exécuté en tant "
    L"qu'administrateur : Tovalin n'applique la règle que s'il est lui aussi exécuté en tant "
    L"qu'administrateur.", // fr
    L"{0}\nRegel gespeichert, aber dieses Fenster gehört zu einem Programm, das als Administrator "
    L"läuft: Tovalin wendet die Regel nur an, wenn es ebenfalls als Administrator läuft.", // de
    L"{0}\nRegra guardada, mas esta janela pertence a um programa executado como administrador: o "
    L"Tovalin só aplica a regra quando também é executado como administrador.", // pt
    L"{0}\nПравило сохранено, но это окно принадлежит программе, запущенной от имени "
    L"администратора: Tovalin применяет правило, только если он тоже запущен от имени "
    L"администратора.", // ru
    // 89
    L"Shift+click: all windows of {0}",          // en
    L"Shift+クリック: {0} のすべてのウィンドウ", // ja
    L"Shift+点击：{0} 的所有窗口",               // zh-cn
    L"Shift+點擊：{0} 的所有視窗",               // zh-tw
    L"Shift+클릭: {0}의 모든 창",                // ko
    L"Mayús+clic: todas las ventanas de {0}",    // es
    L"Maj+clic : toutes les fenêtres de {0}",    // fr
    L"Umschalt+Klick: alle Fenster von {0}",     // de
    L"Shift+clique: todas as janelas de {0}",    // pt
    L"Shift+щелчок: все окна {0}",               // ru
    // 90
    L"Tovalin (features off)",           // en
    L"Tovalin（機能オフ）",              // ja
    L"Tovalin（功能已关闭）",            // zh-cn
    L"Tovalin（功能已關閉）",            // zh-tw
    L"Tovalin(기능 꺼짐)",               // ko
    L"Tovalin (funciones desactivadas)", // es
    L"Tovalin (fonctions désactivées)",  // fr
    L"Tovalin (Funktionen aus)",         // de
    L"Tovalin (recursos desativados)",   // pt
    L"Tovalin (функции выключены)",      // ru
    // 91
    L"The hotkey {0} is already used by another program.",                   // en
    L"ホットキー {0} はほかのプログラムが使用中です。",                      // ja
    L"快捷键 {0} 已被其他程序占用。",                                        // zh-cn
    L"快速鍵 {0} 已被其他程式佔用。",                                        // zh-tw
    L"단축키 {0}은(는) 다른 프로그램이 사용 중입니다.",                      // ko
    L"Otro programa ya usa el atajo {0}.",                                   // es
    L"Le raccourci {0} est déjà utilisé par un autre programme.",            // fr
    L"Das Tastenkürzel {0} wird bereits von einem anderen Programm belegt.", // de
    L"O atalho {0} já está em uso por outro programa.",                      // pt
    L"Сочетание клавиш {0} уже занято другой программой.",                   // ru
    // 92
    L"{0}\nCould not save the minimum size.",              // en
    L"{0}\nの下限サイズを保存できませんでした。",          // ja
    L"{0}\n无法保存下限尺寸。",                            // zh-cn
    L"{0}\n無法儲存下限尺寸。",                            // zh-tw
    L"{0}\n하한 크기를 저장하지 못했습니다.",              // ko
    L"{0}\nNo se pudo guardar el tamaño mínimo.",          // es
    L"{0}\nImpossible d'enregistrer la taille minimale.",  // fr
    L"{0}\nMindestgröße konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar o tamanho mínimo.",    // pt
    L"{0}\nНе удалось сохранить минимальный размер.",      // ru
    // 93
    L"{0}\nCould not save the maximum size.",              // en
    L"{0}\nの上限サイズを保存できませんでした。",          // ja
    L"{0}\n无法保存上限尺寸。",                            // zh-cn
    L"{0}\n無法儲存上限尺寸。",                            // zh-tw
    L"{0}\n상한 크기를 저장하지 못했습니다.",              // ko
    L"{0}\nNo se pudo guardar el tamaño máximo.",          // es
    L"{0}\nImpossible d'enregistrer la taille maximale.",  // fr
    L"{0}\nMaximalgröße konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar o tamanho máximo.",    // pt
    L"{0}\nНе удалось сохранить максимальный размер.",     // ru
    // 94
    L"{0}\nCould not save always on top.",                                 // en
    L"{0}\nの常にトップの設定を保存できませんでした。",                    // ja
    L"{0}\n无法保存始终置顶设置。",                                        // zh-cn
    L"{0}\n無法儲存始終置頂設定。",                                        // zh-tw
    L"{0}\n항상 맨 앞 고정 설정을 저장하지 못했습니다.",                   // ko
    L"{0}\nNo se pudo guardar el ajuste siempre encima.",                  // es
    L"{0}\nImpossible d'enregistrer le réglage toujours au premier plan.", // fr
    L"{0}\nImmer im Vordergrund konnte nicht gespeichert werden.",         // de
    L"{0}\nNão foi possível guardar a opção sempre no topo.",              // pt
    L"{0}\nНе удалось сохранить «поверх всех».",                           // ru
    // 95
    L"{0}\nCould not save the removal.",                     // en
    L"{0}\nの解除を保存できませんでした。",                  // ja
    L"{0}\n无法保存解除操作。",                              // zh-cn
    L"{0}\n無法儲存解除操作。",                              // zh-tw
    L"{0}\n해제를 저장하지 못했습니다.",                     // ko
    L"{0}\nNo se pudo guardar la eliminación del registro.", // es
    L"{0}\nImpossible d'enregistrer la désinscription.",     // fr
    L"{0}\nDie Aufhebung konnte nicht gespeichert werden.",  // de
    L"{0}\nNão foi possível guardar a remoção do registro.", // pt
    L"{0}\nНе удалось сохранить снятие регистрации.",        // ru
    // 96
    L"Minimum size for {0}: drag edges or corners / Enter or Confirm to accept / Esc to cancel", // en
    L"{0} の下限サイズ: 辺・角をドラッグ / Enter または確定 / Esc でキャンセル",            // ja
    L"{0} 的下限尺寸：拖动边或角调整 / Enter 或确定 / Esc 取消",                            // zh-cn
    L"{0} 的下限尺寸：拖曳邊或角調整 / Enter 或確定 / Esc 取消",                            // zh-tw
    L"{0}의 하한 크기: 가장자리·모서리 드래그 / Enter 또는 확인 / Esc 취소",                // ko
    L"Tamaño mínimo de {0}: arrastre bordes o esquinas / Enter o Aceptar / Esc cancelar",   // es
    L"Taille minimale de {0} : glissez bords ou coins / Entrée ou Valider / Échap annuler", // fr
    L"Mindestgröße für {0}: Kanten/Ecken ziehen / Eingabe oder Bestätigen / Esc abbrechen", // de
    L"Tamanho mínimo de {0}: arraste bordas ou cantos / Enter ou Confirmar / Esc cancelar", // pt
    L"Минимальный размер для {0}: перетащите стороны или углы / Enter или ОК / Esc — отмена", // ru
    // 97
    L"Maximum size for {0}: drag edges or corners / Enter or Confirm to accept / Esc to cancel", // en
    L"{0} の上限サイズ: 辺・角をドラッグ / Enter または確定 / Esc でキャンセル",            // ja
    L"{0} 的上限尺寸：拖动边或角调整 / Enter 或确定 / Esc 取消",                            // zh-cn
    L"{0} 的上限尺寸：拖曳邊或角調整 / Enter 或確定 / Esc 取消",                            // zh-tw
    L"{0}의 상한 크기: 가장자리·모서리 드래그 / Enter 또는 확인 / Esc 취소",                // ko
    L"Tamaño máximo de {0}: arrastre bordes o esquinas / Enter o Aceptar / Esc cancelar",   // es
    L"Taille maximale de {0} : glissez bords ou coins / Entrée ou Valider / Échap annuler", // fr
    L"Maximalgröße für {0}: Kanten/Ecken ziehen / Eingabe oder Bestätigen / Esc abbrechen", // de
    L"Tamanho máximo de {0}: arraste bordas ou cantos / Enter ou Confirmar / Esc cancelar", // pt
    L"Максимальный размер для {0}: перетащите стороны или углы / Enter или ОК / Esc — отмена", // ru
    // 98
    L"Move region for {0}: drag edges or corners / Enter or Confirm to accept / Esc to cancel", // en
    L"{0} の移動範囲: 辺・角をドラッグ / Enter または確定 / Esc でキャンセル", // ja
    L"{0} 的移动范围：拖动边或角调整 / Enter 或确定 / Esc 取消",               // zh-cn
    L"{0} 的移動範圍：拖曳邊或角調整 / Enter 或確定 / Esc 取消",               // zh-tw
    L"{0}의 이동 범위: 가장자리·모서리 드래그 / Enter 또는 확인 / Esc 취소",   // ko
    L"Zona de movimiento de {0}: arrastre bordes o esquinas / Enter o Aceptar / Esc cancelar", // es
    L"Zone de déplacement de {0} : glissez bords ou coins / Entrée ou Valider / Échap annuler", // fr
    L"Bewegungsbereich für {0}: Kanten/Ecken ziehen / Eingabe oder Bestätigen / Esc abbrechen", // de
    L"Área de movimento de {0}: arraste bordas ou cantos / Enter ou Confirmar / Esc cancelar", // pt
    L"Область перемещения для {0}: перетащите стороны или углы / Enter или ОК / Esc — отмена", // ru
    // 99
    L"Move region for {0}: drag to select / Enter to keep / Esc to cancel",            // en
    L"{0} の移動範囲: ドラッグで範囲を指定 / Enter でこのまま決定 / Esc でキャンセル", // ja
    L"{0} 的移动范围：拖动选择范围 / Enter 保留 / Esc 取消",                           // zh-cn
    L"{0} 的移動範圍：拖曳選擇範圍 / Enter 保留 / Esc 取消",                           // zh-tw
    L"{0}의 이동 범위: 드래그로 범위 지정 / Enter 유지 / Esc 취소",                    // ko
    L"Zona de movimiento de {0}: arrastre para seleccionar / Enter conservar / Esc cancelar", // es
    L"Zone de déplacement de {0} : glissez pour sélectionner / Entrée conserver / Échap annuler", // fr
    L"Bewegungsbereich für {0}: Ziehen zum Auswählen / Enter beibehalten / Esc abbrechen",   // de
    L"Área de movimento de {0}: arraste para selecionar / Enter manter / Esc cancelar",      // pt
    L"Область перемещения для {0}: перетащите для выбора / Enter — оставить / Esc — отмена", // ru
    // 100
    L"Move region for {0}: drag to select / Esc to cancel",                    // en
    L"{0} の移動範囲: ドラッグで範囲を指定 / Esc でキャンセル",                // ja
    L"{0} 的移动范围：拖动选择范围 / Esc 取消",                                // zh-cn
    L"{0} 的移動範圍：拖曳選擇範圍 / Esc 取消",                                // zh-tw
    L"{0}의 이동 범위: 드래그로 범위 지정 / Esc 취소",                         // ko
    L"Zona de movimiento de {0}: arrastre para seleccionar / Esc cancelar",    // es
    L"Zone de déplacement de {0} : glissez pour sélectionner / Échap annuler", // fr
    L"Bewegungsbereich für {0}: Ziehen zum Auswählen / Esc abbrechen",         // de
    L"Área de movimento de {0}: arraste para selecionar / Esc cancelar",       // pt
    L"Область перемещения для {0}: перетащите для выбора / Esc — отмена",      // ru
    // 101
    L"The hotkey {0} belongs to Windows and every program; {1} is used instead.",           // en
    L"ホットキー {0} は Windows とすべてのプログラムのものです。代わりに {1} を使います。", // ja
    L"快捷键 {0} 由 Windows 和所有程序使用，改用 {1}。",                                    // zh-cn
    L"快速鍵 {0} 由 Windows 和所有程式使用，改用 {1}。",                                    // zh-tw
    L"단축키 {0}은(는) Windows와 모든 프로그램이 사용하므로 대신 {1}을(를) 사용합니다.",    // ko
    L"El atajo {0} pertenece a Windows y a todos los programas; se usa {1} en su lugar.",   // es
    L"Le raccourci {0} appartient à Windows et à tous les programmes ; {1} le remplace.",   // fr
    L"Das Tastenkürzel {0} gehört Windows und allen Programmen; stattdessen gilt {1}.",     // de
    L"O atalho {0} pertence ao Windows e a todos os programas; em seu lugar, usa-se {1}.",  // pt
    L"Сочетание клавиш {0} принадлежит Windows и всем программам; вместо него — {1}.",      // ru
    // 102
    L"Pinned by {0}: click removes it for every window of {1}",               // en
    L"{0} で固定中: クリックで {1} のすべてのウィンドウから解除",             // ja
    L"由 {0} 置顶：点击将为 {1} 的所有窗口解除",                              // zh-cn
    L"由 {0} 置頂：點擊將為 {1} 的所有視窗解除",                              // zh-tw
    L"{0}(으)로 고정됨: 클릭하면 {1}의 모든 창에서 해제",                     // ko
    L"Fijada por {0}: al hacer clic se quita para todas las ventanas de {1}", // es
    L"Épinglée par {0} : un clic la retire pour toutes les fenêtres de {1}",  // fr
    L"Angeheftet durch {0}: Klick hebt es für alle Fenster von {1} auf",      // de
    L"Fixada por {0}: clicar remove para todas as janelas de {1}",            // pt
    L"Закреплено правилом {0}: щелчок снимает его для всех окон {1}",         // ru
    // 103
    L"Pinned by {0}: click removes it for every window the rule matches",      // en
    L"{0} で固定中: クリックでこのルールに一致するすべてのウィンドウから解除", // ja
    L"由 {0} 置顶：点击将为该规则匹配的所有窗口解除",                          // zh-cn
    L"由 {0} 置頂：點擊將為此規則符合的所有視窗解除",                          // zh-tw
    L"{0}(으)로 고정됨: 클릭하면 이 규칙에 맞는 모든 창에서 해제",             // ko
    L"Fijada por {0}: al hacer clic se quita para todas las ventanas que coinciden con la regla", // es
    L"Épinglée par {0} : un clic la retire pour toutes les fenêtres visées par la règle", // fr
    L"Angeheftet durch {0}: Klick hebt es für alle Fenster auf, auf die die Regel passt", // de
    L"Fixada por {0}: clicar remove para todas as janelas que a regra abrange",           // pt
    L"Закреплено правилом {0}: щелчок снимает его для всех окон, подходящих под правило", // ru
    // 104
    L"Set by {0}: click removes it for every window of {1}",                       // en
    L"{0} で設定中: クリックで {1} のすべてのウィンドウから解除",                  // ja
    L"由 {0} 设置：点击将为 {1} 的所有窗口解除",                                   // zh-cn
    L"由 {0} 設定：點擊將為 {1} 的所有視窗解除",                                   // zh-tw
    L"{0}(으)로 설정됨: 클릭하면 {1}의 모든 창에서 해제",                          // ko
    L"Establecido por {0}: al hacer clic se quita para todas las ventanas de {1}", // es
    L"Défini par {0} : un clic le retire pour toutes les fenêtres de {1}",         // fr
    L"Festgelegt durch {0}: Klick hebt es für alle Fenster von {1} auf",           // de
    L"Definido por {0}: clicar remove para todas as janelas de {1}",               // pt
    L"Задано правилом {0}: щелчок снимает его для всех окон {1}",                  // ru
    // 105
    L"Set by {0}: click removes it for every window the rule matches",         // en
    L"{0} で設定中: クリックでこのルールに一致するすべてのウィンドウから解除", // ja
    L"由 {0} 设置：点击将为该规则匹配的所有窗口解除",                          // zh-cn
    L"由 {0} 設定：點擊將為此規則符合的所有視窗解除",                          // zh-tw
    L"{0}(으)로 설정됨: 클릭하면 이 규칙에 맞는 모든 창에서 해제",             // ko
    L"Establecido por {0}: al hacer clic se quita para todas las ventanas que coinciden con la "
    L"regla",                                                                             // es
    L"Défini par {0} : un clic le retire pour toutes les fenêtres visées par la règle",   // fr
    L"Festgelegt durch {0}: Klick hebt es für alle Fenster auf, auf die die Regel passt", // de
    L"Definido por {0}: clicar remove para todas as janelas que a regra abrange",         // pt
    L"Задано правилом {0}: щелчок снимает его для всех окон, подходящих под правило",     // ru
    // 106
    L"{0}\nstill pinned by the rule {1}.",                 // en
    L"{0}\nはルール {1} により引き続き固定されています。", // ja
    L"{0}\n仍由规则 {1} 置顶。",                           // zh-cn
    L"{0}\n仍由規則 {1} 置頂。",                           // zh-tw
    L"{0}\n규칙 {1}에 의해 여전히 고정되어 있습니다.",     // ko
    L"{0}\nSigue fijada por la regla {1}.",                // es
    L"{0}\nToujours épinglée par la règle {1}.",           // fr
    L"{0}\nWeiterhin angeheftet durch die Regel {1}.",     // de
    L"{0}\nContinua fixada pela regra {1}.",               // pt
    L"{0}\nПо-прежнему закреплено правилом {1}.",          // ru
    // 107
    L"{0}\nstill set by the rule {1}.",                    // en
    L"{0}\nはルール {1} により引き続き設定されています。", // ja
    L"{0}\n仍由规则 {1} 设置。",                           // zh-cn
    L"{0}\n仍由規則 {1} 設定。",                           // zh-tw
    L"{0}\n규칙 {1}에 의해 여전히 설정되어 있습니다.",     // ko
    L"{0}\nSigue establecido por la regla {1}.",           // es
    L"{0}\nToujours défini par la règle {1}.",             // fr
    L"{0}\nWeiterhin festgelegt durch die Regel {1}.",     // de
    L"{0}\nContinua definido pela regra {1}.",             // pt
    L"{0}\nПо-прежнему задано правилом {1}.",              // ru
    // 108
    L"Could not save \"Enable features\".",                      // en
    L"「機能を有効にする」を保存できませんでした。",             // ja
    L"无法保存“启用功能”。",                                     // zh-cn
    L"無法儲存「啟用功能」。",                                   // zh-tw
    L"'기능 사용'을 저장하지 못했습니다.",                       // ko
    L"No se pudo guardar «Activar funciones».",                  // es
    L"Impossible d'enregistrer « Activer les fonctions ».",      // fr
    L"„Funktionen aktivieren“ konnte nicht gespeichert werden.", // de
    L"Não foi possível guardar \"Ativar recursos\".",            // pt
    L"Не удалось сохранить «Включить функции».",                 // ru
    // 109
    L"Register / unregister opacity",             // en
    L"不透明度の登録と解除",                      // ja
    L"注册/解除不透明度",                         // zh-cn
    L"註冊/解除不透明度",                         // zh-tw
    L"불투명도 등록·해제",                        // ko
    L"Registrar o quitar opacidad",               // es
    L"Enregistrer ou désinscrire l'opacité",      // fr
    L"Deckkraft registrieren/aufheben",           // de
    L"Registrar ou desregistrar opacidade",       // pt
    L"Зарегистрировать или снять непрозрачность", // ru
    // 110
    L"{0}\nopacity set to {1}.",                // en
    L"{0}\nの不透明度を {1} に設定しました。",  // ja
    L"{0}\n的不透明度已设为 {1}。",             // zh-cn
    L"{0}\n的不透明度已設為 {1}。",             // zh-tw
    L"{0}\n불투명도를 {1}(으)로 지정했습니다.", // ko
    L"{0}\nOpacidad: {1}.",                     // es
    L"{0}\nOpacité : {1}.",                     // fr
    L"{0}\nDeckkraft: {1}.",                    // de
    L"{0}\nOpacidade: {1}.",                    // pt
    L"{0}\nНепрозрачность: {1}.",               // ru
    // 111
    L"{0}\nopacity cleared.",           // en
    L"{0}\nの不透明度を解除しました。", // ja
    L"{0}\n已清除不透明度。",           // zh-cn
    L"{0}\n已清除不透明度。",           // zh-tw
    L"{0}\n불투명도를 해제했습니다.",   // ko
    L"{0}\nOpacidad eliminada.",        // es
    L"{0}\nOpacité supprimée.",         // fr
    L"{0}\nDeckkraft aufgehoben.",      // de
    L"{0}\nOpacidade removida.",        // pt
    L"{0}\nНепрозрачность сброшена.",   // ru
    // 112
    L"{0}\nCould not save the opacity.",                // en
    L"{0}\nの不透明度を保存できませんでした。",         // ja
    L"{0}\n无法保存不透明度。",                         // zh-cn
    L"{0}\n無法儲存不透明度。",                         // zh-tw
    L"{0}\n불투명도를 저장하지 못했습니다.",            // ko
    L"{0}\nNo se pudo guardar la opacidad.",            // es
    L"{0}\nImpossible d'enregistrer l'opacité.",        // fr
    L"{0}\nDeckkraft konnte nicht gespeichert werden.", // de
    L"{0}\nNão foi possível guardar a opacidade.",      // pt
    L"{0}\nНе удалось сохранить непрозрачность.",       // ru
    // 113
    L"Opacity of {0}: drag the slider or use the arrow keys / "
    L"Enter or Confirm to accept / Esc to cancel", // en
    L"{0} の不透明度: スライダーをドラッグ、または矢印キー / "
    L"Enter または確定 / Esc でキャンセル", // ja
    L"{0} 的不透明度：拖动滑块或使用方向键 / Enter 或确定 / "
    L"Esc 取消", // zh-cn
    L"{0} 的不透明度：拖曳滑桿或使用方向鍵 / Enter 或確定 / "
    L"Esc 取消", // zh-tw
    L"{0}의 불투명도: 슬라이더 드래그 또는 화살표 키 / "
    L"Enter 또는 확인 / Esc 취소", // ko
    L"Opacidad de {0}: arrastre el control o use las flechas / "
    L"Enter o Aceptar / Esc cancelar", // es
    L"Opacité de {0} : glissez le curseur ou utilisez les flèches "
    L"/ Entrée ou Valider / Échap annuler", // fr
    L"Deckkraft für {0}: Regler ziehen oder Pfeiltasten / "
    L"Eingabe oder Bestätigen / Esc abbrechen", // de
    L"Opacidade de {0}: arraste o controle ou use as setas / "
    L"Enter ou Confirmar / Esc cancelar", // pt
    L"Непрозрачность для {0}: перетащите ползунок или нажмите "
    L"стрелки / Enter или ОК / Esc — отмена", // ru
    // 114
    L"Opacity of the window, 20 to 100%",            // en
    L"ウィンドウの不透明度（20〜100%）",             // ja
    L"窗口的不透明度（20–100%）",                    // zh-cn
    L"視窗的不透明度（20–100%）",                    // zh-tw
    L"창 불투명도(20~100%)",                         // ko
    L"Opacidad de la ventana, del 20 al 100\u00a0%", // es
    L"Opacité de la fenêtre, de 20 à 100\u00a0%",    // fr
    L"Deckkraft des Fensters, 20 bis 100\u00a0%",    // de
    L"Opacidade da janela, de 20 a 100%",            // pt
    L"Непрозрачность окна, от 20 до 100\u00a0%",     // ru
    // 115
    L"{0}%",       // en
    L"{0}%",       // ja
    L"{0}%",       // zh-cn
    L"{0}%",       // zh-tw
    L"{0}%",       // ko
    L"{0}\u00a0%", // es
    L"{0}\u00a0%", // fr
    L"{0}\u00a0%", // de
    L"{0}%",       // pt
    L"{0}\u00a0%", // ru
    // 116
    L"Delete: remove registration",  // en
    L"Delete キー: 解除",            // ja
    L"Delete 键：解除注册",          // zh-cn
    L"Delete 鍵：解除",              // zh-tw
    L"Delete 키: 해제",              // ko
    L"Supr: quitar registro",        // es
    L"Suppr : désinscrire",          // fr
    L"Entf: Registrierung aufheben", // de
    L"Delete: remover registro",     // pt
    L"Delete: снять регистрацию",    // ru
};

} // namespace tovalin
