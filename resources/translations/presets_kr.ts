<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko" sourcelanguage="zh_CN">
<context>
    <name>CCAbout</name>
    <message>
        <source>关于</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>（已最新版本）</source>
        <translation> (최신 버전)</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>소프트웨어 버전:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>펌웨어 버전:</translation>
    </message>
    <message>
        <source>设备序列号：</source>
        <translation>일련번호:</translation>
    </message>
</context>
<context>
    <name>CCDeleteScene</name>
    <message>
        <source>删除机器单个场景</source>
        <translation>장치의 프리셋 삭제</translation>
    </message>
    <message>
        <source>全部选择</source>
        <translation>모두 선택</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>请勾选!</source>
        <translation>프리셋을 선택하세요!</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>您确定要删除选中的场景？</source>
        <translation>선택한 프리셋을 삭제하시겠습니까?</translation>
    </message>
</context>
<context>
    <name>CCIbisConfig</name>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>高电平混入音量:</source>
        <translation>하이레벨 믹스 볼륨:</translation>
    </message>
    <message>
        <source>高电平噪声门阈值:</source>
        <translation>하이레벨 노이즈 게이트:</translation>
    </message>
    <message>
        <source>AUX噪声门阈值:</source>
        <translation>AUX 노이즈 게이트:</translation>
    </message>
    <message>
        <source>光纤噪声门阈值:</source>
        <translation>광 입력 노이즈 게이트:</translation>
    </message>
    <message>
        <source>语言(Language):</source>
        <translation>언어(Language):</translation>
    </message>
    <message>
        <source>自动静音:</source>
        <translation>자동 음소거:</translation>
    </message>
    <message>
        <source>节能模式(30-600S):</source>
        <translation>절전 모드(30-600초):</translation>
    </message>
    <message>
        <source>自动更新:</source>
        <translation>자동 업데이트:</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>恢复出厂设置</source>
        <translation>공장 초기화</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>정보</translation>
    </message>
    <message>
        <source>自动</source>
        <translation>자동</translation>
    </message>
    <message>
        <source>关</source>
        <translation>끔</translation>
    </message>
    <message>
        <source>0dB</source>
        <translation>0dB</translation>
    </message>
    <message>
        <source>-60dB</source>
        <translation>-60dB</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>该操作将引起设备重启并恢复到出厂时的状态</source>
        <translation>장치가 다시 시작되고 공장 상태로 복원됩니다</translation>
    </message>
    <message>
        <source>设备未连接，无法恢复出厂设置！</source>
        <translation>연결된 장치가 없어 공장 초기화를 할 수 없습니다!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>错误型号,升级失败</source>
        <translation>잘못된 모델, 업그레이드 실패</translation>
    </message>
    <message>
        <source>错误文件,升级失败</source>
        <translation>잘못된 파일, 업그레이드 실패</translation>
    </message>
    <message>
        <source>错误校验和,升级失败</source>
        <translation>잘못된 체크섬, 업그레이드 실패</translation>
    </message>
</context>
<context>
    <name>CCLoaderSingleSceneOnMachine</name>
    <message>
        <source>加载机器单个场景</source>
        <translation>장치에서 프리셋 불러오기</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>CCPopScene</name>
    <message>
        <source>场景管理</source>
        <translation>프리셋</translation>
    </message>
    <message>
        <source> 加载机器上的单个场景</source>
        <translation> 장치에서 프리셋 불러오기</translation>
    </message>
    <message>
        <source> 保存单个场景到机器</source>
        <translation> 장치에 프리셋 저장</translation>
    </message>
    <message>
        <source> 删除机器上的单个场景</source>
        <translation> 장치의 프리셋 삭제</translation>
    </message>
    <message>
        <source> 加载电脑上的单个场景</source>
        <translation> PC에서 프리셋 불러오기</translation>
    </message>
    <message>
        <source> 保存单个场景到电脑</source>
        <translation> PC에 프리셋 저장</translation>
    </message>
    <message>
        <source> 加载电脑的整机场景</source>
        <translation> PC에서 모든 프리셋 불러오기</translation>
    </message>
    <message>
        <source> 保存整机场景到电脑</source>
        <translation> PC에 모든 프리셋 저장</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>场景名为空, 保存失败！</source>
        <translation>프리셋 이름이 비어 있어 저장하지 못했습니다!</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
</context>
<context>
    <name>CCPwdDoubleInputBox</name>
    <message>
        <source>密码输入</source>
        <translation>비밀번호 입력</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>비밀번호를 입력하세요</translation>
    </message>
    <message>
        <source>请再次输入密码</source>
        <translation>비밀번호를 다시 입력하세요</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>숫자 6자리를 입력하세요</translation>
    </message>
    <message>
        <source>请再输入一遍确认</source>
        <translation>확인을 위해 다시 입력하세요</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>비밀번호 안내</translation>
    </message>
    <message>
        <source>密码输入必须是6位！</source>
        <translation>비밀번호는 6자리여야 합니다!</translation>
    </message>
    <message>
        <source>俩次输入不一致，请重新输入！</source>
        <translation>두 입력이 일치하지 않습니다. 다시 입력하세요!</translation>
    </message>
</context>
<context>
    <name>CCPwdForgetInputBox</name>
    <message>
        <source>忘记密码</source>
        <translation>비밀번호 찾기</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>비밀번호를 입력하세요</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>숫자 6자리를 입력하세요</translation>
    </message>
    <message>
        <source>重置密码</source>
        <translation>비밀번호 재설정</translation>
    </message>
    <message>
        <source>解锁并删除原密码</source>
        <translation>잠금 해제 및 비밀번호 삭제</translation>
    </message>
    <message>
        <source>请将电脑连接网络，联系当地总代理获取超级密码！</source>
        <translation>PC를 인터넷에 연결하고 현지 대리점에 복구 코드를 요청하세요!</translation>
    </message>
    <message>
        <source>密码错误</source>
        <translation>비밀번호가 틀렸습니다</translation>
    </message>
    <message>
        <source>未设置更新服务，无法验证超级密码。</source>
        <translation>업데이트 서비스가 설정되지 않아 복구 코드를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>请输入超级密码</source>
        <translation>복구 코드를 입력하세요</translation>
    </message>
    <message>
        <source>更新服务地址不可用（须为 https），无法验证超级密码。</source>
        <translation>업데이트 서비스 주소를 사용할 수 없어(https 필요) 복구 코드를 확인할 수 없습니다.</translation>
    </message>
    <message>
        <source>正在验证超级密码，请稍候……</source>
        <translation>복구 코드를 확인하는 중입니다. 잠시 기다려 주세요…</translation>
    </message>
</context>
<context>
    <name>CCPwdUnlockInputBox</name>
    <message>
        <source>解锁场景</source>
        <translation>프리셋 잠금 해제</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>비밀번호를 입력하세요</translation>
    </message>
    <message>
        <source>请输入6位数字</source>
        <translation>숫자 6자리를 입력하세요</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>无密码切换</source>
        <translation>비밀번호 없이 전환</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>비밀번호 찾기</translation>
    </message>
    <message>
        <source>密码提示</source>
        <translation>비밀번호 안내</translation>
    </message>
    <message>
        <source>切换其他场景</source>
        <translation>다른 프리셋으로 전환</translation>
    </message>
    <message>
        <source>密码错误，请重新输入！</source>
        <translation>비밀번호가 틀렸습니다. 다시 입력하세요!</translation>
    </message>
    <message>
        <source>密码必须是6位数字！</source>
        <translation>비밀번호는 숫자 6자리여야 합니다!</translation>
    </message>
</context>
<context>
    <name>CCSaveSingleSceneToMachine</name>
    <message>
        <source>保存单个场景到机器</source>
        <translation>장치에 프리셋 저장</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>固件版本太低，密码功能不可用，请升级到最新固件版本！</source>
        <translation>펌웨어가 오래되어 비밀번호를 쓸 수 없습니다. 최신 펌웨어로 업그레이드하세요!</translation>
    </message>
    <message>
        <source>请先保存此场景后再设置密码</source>
        <translation>먼저 이 프리셋을 저장한 후 비밀번호를 설정하세요</translation>
    </message>
    <message>
        <source>密码错误！</source>
        <translation>비밀번호가 틀렸습니다!</translation>
    </message>
    <message>
        <source>场景名为空</source>
        <translation>프리셋 이름이 비어 있습니다</translation>
    </message>
</context>
<context>
    <name>CCSceneDialogBase</name>
    <message>
        <source>预设 %1</source>
        <translation>프리셋 %1</translation>
    </message>
</context>
<context>
    <name>CCWindowMask</name>
    <message>
        <source>此场景已加密，无法进行调音</source>
        <translation>이 프리셋은 잠겨 있어 조정할 수 없습니다</translation>
    </message>
    <message>
        <source>点击解锁</source>
        <translation>잠금 해제</translation>
    </message>
</context>
<context>
    <name>HalfWrittenPresets</name>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>上次加载整机场景未完成，机器上的场景 %1 只写入了一部分，请重新加载整机场景或保存场景到机器！</source>
        <translation>지난번 모든 프리셋 불러오기가 완료되지 않아 장치의 다음 프리셋이 일부만 기록되었습니다: %1. 모든 프리셋을 다시 불러오거나 장치에 프리셋을 저장하십시오!</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>UpgradeDetailPanel</name>
    <message>
        <source>固件升级前，请将场景文件保存到电脑</source>
        <translation>펌웨어 업그레이드 전에 프리셋 파일을 PC에 저장하세요</translation>
    </message>
    <message>
        <source>更新所有</source>
        <translation>모두 업데이트</translation>
    </message>
    <message>
        <source>立即更新</source>
        <translation>지금 업데이트</translation>
    </message>
    <message>
        <source>升级</source>
        <translation>업그레이드</translation>
    </message>
    <message>
        <source>软件</source>
        <translation>소프트웨어</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>펌웨어</translation>
    </message>
    <message>
        <source>可更新版本：</source>
        <translation>업데이트 가능 버전:</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
</context>
</TS>
